// Scenes, layers and colour layers: full-screen groups on the design canvas.
#include "engine/scene/Scene.h"

#include "engine/app/AppSettings.h"
#include "engine/app/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Stage.h"

namespace engine {

namespace {
// The running game's design size; the default one outside a running engine.
Size designSize() {
    if (Engine::installed()) {
        if (const Stage* stage = Engine::current().stageOrNull()) return stage->designSize();
    }
    return AppSettings{}.designSize;
}
}  // namespace

Scene::Scene() { setContentSize(designSize()); }

std::unique_ptr<Scene> Scene::wrapping(std::unique_ptr<Node> layer) {
    auto scene = std::make_unique<Scene>();
    scene->addChild(std::move(layer));
    return scene;
}

Layer::Layer() { setContentSize(designSize()); }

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
