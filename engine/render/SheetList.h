// A sprite sheet's list, read from its property list: the picture's name
// (relative to the list's folder) and each frame's pixel rectangle in it.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Value.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {

struct SheetFrame {
    std::string name;
    Rect rect;
};

struct SheetList {
    std::string picture;             // "Images/image.png" for "Images/image.plist"
    std::vector<SheetFrame> frames;  // only frames with a valid rectangle
    std::vector<std::string> skipped;  // one line for each frame left out
};

// The sheet `listName` described by `root`; nothing, with `problem` filled,
// when it lacks a "texture" string or a "frames" dictionary.
std::optional<SheetList> readSheetList(const Value& root, const std::string& listName, std::string* problem);

}  // namespace engine
