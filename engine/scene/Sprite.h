// A picture on screen: a frame (texture and rectangle) drawn centred on its
// position. Created from an image file or from a frame of the sprite sheet;
// a missing picture shows a visible placeholder and logs its name once.
#pragma once

#include "engine/render/SpriteFrame.h"
#include "engine/scene/Node.h"

#include <string>

namespace engine {

class Sprite : public Node {
public:
    Sprite();  // no picture
    explicit Sprite(SpriteFrame frame);
    static std::unique_ptr<Sprite> fromFile(const std::string& file);
    static std::unique_ptr<Sprite> fromFrameName(const std::string& frameName);

    const SpriteFrame& frame() const { return frame_; }
    // Shows `frame`; the content size becomes the frame's size.
    void setFrame(SpriteFrame frame);
    std::shared_ptr<Texture> texture() const { return frame_.texture; }
    // Swaps the texture, keeping the rectangle (call setTextureRect after).
    void setTexture(std::shared_ptr<Texture> texture, std::string name = {});
    // The part of the texture shown, in texture pixels (origin top left); the
    // content size becomes the rectangle's size.
    void setTextureRect(Rect rect);
    bool isFlippedX() const { return flipX_; }
    void setFlippedX(bool flip) { flipX_ = flip; }

    void draw(Renderer& renderer, const Transform& transform, std::uint8_t opacity) override;
    void describe(NodeDescription& out) const override;

private:
    SpriteFrame frame_;
    bool flipX_ = false;
};

}  // namespace engine
