// Two lists are equal when they would put the same pixels on the canvas:
// the same textures (by identity: a label that re-renders gets a new one),
// the same parts of them, at the same places, tints and opacities.
#include "engine/render/DrawList.h"

namespace engine {

bool DrawCommand::operator==(const DrawCommand& other) const {
    const Transform& t = transform;
    const Transform& o = other.transform;
    return kind == other.kind && frame.texture == other.frame.texture && frame.rect == other.frame.rect &&
           t.a == o.a && t.b == o.b && t.c == o.c && t.d == o.d && t.tx == o.tx && t.ty == o.ty &&
           size == other.size && tint == other.tint && color == other.color && opacity == other.opacity &&
           flipX == other.flipX;
}

void DrawList::drawFrame(const SpriteFrame& frame, const Transform& transform, Size size, Color3 tint,
                         std::uint8_t opacity, bool flipX) {
    DrawCommand command;
    command.kind = DrawCommand::Kind::frame;
    command.frame = frame;
    command.transform = transform;
    command.size = size;
    command.tint = tint;
    command.opacity = opacity;
    command.flipX = flipX;
    commands_.push_back(std::move(command));
}

void DrawList::fillRect(const Transform& transform, Size size, Color4 color) {
    DrawCommand command;
    command.kind = DrawCommand::Kind::fill;
    command.transform = transform;
    command.size = size;
    command.color = color;
    commands_.push_back(std::move(command));
}

void DrawList::clear(Color4 color) {
    DrawCommand command;
    command.kind = DrawCommand::Kind::clear;
    command.color = color;
    commands_.push_back(std::move(command));
}

void DrawCommand::drawOn(Renderer& renderer) const {
    switch (kind) {
        case Kind::frame:
            renderer.drawFrame(frame, transform, size, tint, opacity, flipX);
            break;
        case Kind::fill:
            renderer.fillRect(transform, size, color);
            break;
        case Kind::clear:
            renderer.clear(color);
            break;
    }
}

void DrawList::replay(Renderer& renderer) const {
    for (const DrawCommand& command : commands_) command.drawOn(renderer);
}

}  // namespace engine
