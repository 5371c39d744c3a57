// A frame rectangle is four whole numbers: a non-negative corner and a
// positive size.
#include "engine/render/SheetList.h"

#include <filesystem>

namespace engine {

namespace {

// Value's operator[] is used on `entry` before anything is known about its kind, so a missing key
// or a wrong type is caught only by the isInt tests below.
std::optional<Rect> frameRect(const Value& entry) {
    const Value& x = entry["x"];
    const Value& y = entry["y"];
    const Value& w = entry["w"];
    const Value& h = entry["h"];
    if (!x.isInt() || !y.isInt() || !w.isInt() || !h.isInt()) return std::nullopt;
    if (w.asInt() <= 0 || h.asInt() <= 0 || x.asInt() < 0 || y.asInt() < 0) return std::nullopt;
    return Rect{{static_cast<float>(x.asInt()), static_cast<float>(y.asInt())},
                {static_cast<float>(w.asInt()), static_cast<float>(h.asInt())}};
}

}  // namespace

// A wrong header rejects the whole sheet, but a wrong frame only adds a line to `skipped`, so a
// returned sheet may hold no frames at all. `problem` may be null.
std::optional<SheetList> readSheetList(const Value& root, const std::string& listName, std::string* problem) {
    const Value& textureName = root["texture"];
    const Value& frames = root["frames"];
    if (!root.isDictionary() || !textureName.isString() || !frames.isDictionary()) {
        if (problem) *problem = "sprite sheet \"" + listName + "\" needs a \"texture\" string and a \"frames\" dictionary";
        return std::nullopt;
    }
    SheetList sheet;
    const std::string folder = std::filesystem::path(listName).parent_path().generic_string();
    // The texture is named relative to the list: "Images/a.plist" with "a.png" gives
    // "Images/a.png". Without a folder no slash is added, since a leading one would make the path
    // absolute.
    sheet.picture = folder.empty() ? textureName.asString() : folder + "/" + textureName.asString();
    for (const auto& [name, entry] : frames.asDictionary()) {
        if (std::optional<Rect> rect = frameRect(entry)) {
            sheet.frames.push_back({name, *rect});
        } else {
            sheet.skipped.push_back("sprite sheet \"" + listName + "\": frame \"" + name + "\" has no valid x, y, w, h");
        }
    }
    return sheet;
}

}  // namespace engine
