// Scenes, layers and colour layers: full-screen groups on the design canvas.
#include "engine/scene/Scene.h"

#include "engine/render/Renderer.h"

namespace engine {

namespace {
constexpr Size kDesignSize{640, 960};
}

Scene::Scene() { setContentSize(kDesignSize); }

std::unique_ptr<Scene> Scene::wrapping(std::unique_ptr<Node> layer) {
    auto scene = std::make_unique<Scene>();
    scene->addChild(std::move(layer));
    return scene;
}

Layer::Layer() { setContentSize(kDesignSize); }

ColorLayer::ColorLayer(Color4 color) {
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
    // A dimmed backdrop holds cards and buttons that must stay opaque.
    setCascadesOpacity(false);
}

ColorLayer::ColorLayer(Color4 color, Size size) : ColorLayer(color) { setContentSize(size); }

void ColorLayer::draw(Renderer& renderer, const Transform& transform, std::uint8_t opacity) {
    const Color3 c = color();
    renderer.fillRect(transform, contentSize(), {c.r, c.g, c.b, opacity});
}

}  // namespace engine
