// Sprites draw their frame over their content rectangle; the content size
// always follows the frame's rectangle so bounding boxes match the picture.
#include "engine/scene/Sprite.h"

#include "engine/app/Engine.h"
#include "engine/render/FrameCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {
constexpr Point kCentre{0.5f, 0.5f};
}

Sprite::Sprite() {
    setAnchor(kCentre);
}

Sprite::Sprite(SpriteFrame frame) : Sprite() {
    setFrame(std::move(frame));
}

std::unique_ptr<Sprite> Sprite::fromFile(const std::string& file) {
    return std::make_unique<Sprite>(Engine::current().textures().frameOfFile(file));
}

std::unique_ptr<Sprite> Sprite::fromFrameName(const std::string& frameName) {
    return std::make_unique<Sprite>(Engine::current().frames().frame(frameName));
}

void Sprite::setFrame(SpriteFrame frame) {
    frame_ = std::move(frame);
    setContentSize(frame_.rect.size);
}

void Sprite::setTexture(std::shared_ptr<Texture> texture, std::string name) {
    // The fallback name is read from the texture here, before the next line moves the pointer
    // away. With neither a name nor a texture, the frame's name ends up empty.
    if (name.empty() && texture) name = texture->name();
    frame_.texture = std::move(texture);
    frame_.name = std::move(name);
}

void Sprite::setTextureRect(Rect rect) {
    frame_.rect = rect;
    // The size given to draw comes from the content size, so it has to change together with the
    // rectangle. setTexture leaves both as they were.
    setContentSize(rect.size);
}

void Sprite::draw(Renderer& renderer, const Transform& transform, std::uint8_t opacity) {
    // A sprite without a usable frame draws nothing itself, but it stays in the tree.
    if (!frame_.valid()) return;
    renderer.drawFrame(frame_, transform, contentSize(), color(), opacity, flipX_);
}

void Sprite::describe(NodeDescription& out) const {
    // A name is reported even when the frame can't be drawn, so the dump still tells which picture
    // was asked for.
    if (frame_.valid() || !frame_.name.empty()) out.image = frame_.name;
}

}  // namespace engine
