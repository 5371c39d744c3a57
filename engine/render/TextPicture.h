// Text rasterised into one texture: each line drawn on its own in the font
// and copied into a picture of a given size, placed within it. Labels draw
// their text through this, so the scene graph never touches the text library.
//
//   auto texture = engine::TextPicture::render(renderer, font, lines, layout);
#pragma once

#include "engine/core/Geometry.h"

#include <memory>
#include <string>
#include <vector>

struct SDL_Renderer;

namespace engine {

class Font;
class Texture;

class TextPicture {
public:
    struct Layout {
        Size size;            // the picture's size; its pixels are this rounded up
        float lineStep = 0;   // from one line's top to the next
        float across = 0.5f;  // where a line sits in the width: 0 left, 0.5 centred, 1 right
        float down = 0.5f;    // where the block of lines sits in the height: 0 top, 1 bottom
        Color3 ink{255, 255, 255};
    };

    // The picture, or null when it cannot be made (no renderer, an empty size).
    static std::shared_ptr<Texture> render(SDL_Renderer* renderer, Font& font, const std::vector<std::string>& lines,
                                           const Layout& layout);
};

}  // namespace engine
