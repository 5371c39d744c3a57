// A picture to show: a texture and the rectangle of it to draw. Frames come
// from image files (the whole image) or from the sprite sheet.
#pragma once

#include "engine/core/Geometry.h"

#include <memory>
#include <string>

namespace engine {

class Texture;

struct SpriteFrame {
    std::shared_ptr<Texture> texture;
    // In texture pixels, origin top left (as stored in image files and sheets).
    Rect rect;
    // The file or frame name it came from, for dumps and queries.
    std::string name;

    bool valid() const { return texture != nullptr; }
};

}  // namespace engine
