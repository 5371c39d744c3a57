// A frame's drawing written down instead of carried out: every picture and
// fill the scene asked for, in order. Replayed onto the canvas it draws the
// frame; compared with the previous frame's list it tells whether anything
// on screen changed (the window skips drawing and presenting when not); read
// by the benchmarks it lists exactly what the nodes draw.
//
//   engine::DrawList list;
//   stage.draw(list);
//   if (list != shown) { list.replay(canvas.painter()); shown = std::move(list); }
#pragma once

#include "engine/render/Renderer.h"

#include <optional>
#include <vector>

namespace engine {

struct DrawCommand {
    enum class Kind { frame, fill, clear };
    Kind kind = Kind::frame;
    SpriteFrame frame;  // frame only; keeps its texture alive while listed
    Transform transform;
    Size size;
    Color3 tint{255, 255, 255};
    Color4 color{0, 0, 0, 0};  // fill and clear
    std::uint8_t opacity = 255;
    bool flipX = false;

    bool operator==(const DrawCommand& other) const;
    // Carries out this drawing on `renderer`.
    void drawOn(Renderer& renderer) const;
};

class DrawList final : public Renderer {
public:
    void drawFrame(const SpriteFrame& frame, const Transform& transform, Size size, Color3 tint,
                   std::uint8_t opacity, bool flipX) override;
    void fillRect(const Transform& transform, Size size, Color4 color) override;
    void clear(Color4 color) override;

    const std::vector<DrawCommand>& commands() const { return commands_; }
    bool empty() const { return commands_.empty(); }
    void replay(Renderer& renderer) const;

    bool operator==(const DrawList& other) const { return commands_ == other.commands_; }

private:
    std::vector<DrawCommand> commands_;
};

}  // namespace engine
