// NewsLayer: built hidden and listening for "OPENNEWS"; until its own screen is laid
// out, opening it runs its close path at once, so the main scene's flow
// carries on.
#include "NewsLayer.h"

#include "engine/events/EventBus.h"

NewsLayer::NewsLayer() : DialogLayer("CLOSENEWS") {}

std::unique_ptr<NewsLayer> NewsLayer::create() {
    auto layer = std::unique_ptr<NewsLayer>(new NewsLayer());
    if (!layer->init()) return nullptr;
    return layer;
}

bool NewsLayer::init() {
    startHidden();
    listen("OPENNEWS", [this](const engine::Event& event) { observerOpenNews(event); });
    return true;
}

void NewsLayer::observerOpenNews(const engine::Event& event) {
    (void)event;
    closeDialog();
}
