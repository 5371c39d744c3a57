// A scene: the root of one screen's node tree. The stage runs one scene at a
// time and keeps pushed scenes below it.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

class Scene : public Node {
public:
    Scene();
    // A new scene whose only child is `layer`.
    static std::unique_ptr<Scene> wrapping(std::unique_ptr<Node> layer);
};

// A layer is a full-screen node (640 × 960 content) that groups a screen's
// elements; the game's screens and dialogs derive from it.
class Layer : public Node {
public:
    Layer();
};

// A layer filled with one colour. Its opacity is the fill's alone: what it
// holds is drawn at full strength (a dim dialog backdrop with opaque cards).
class ColorLayer : public Layer {
public:
    explicit ColorLayer(Color4 color);
    ColorLayer(Color4 color, Size size);
    void draw(Renderer& renderer, const Transform& transform, std::uint8_t opacity) override;
};

}  // namespace engine
