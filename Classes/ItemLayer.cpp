// ItemLayer: built hidden and listening for "OPENITEM"; until its own screen is laid
// out, opening it runs its close path at once, so the main scene's flow
// carries on.
#include "ItemLayer.h"

#include "engine/events/EventBus.h"

ItemLayer::ItemLayer() : DialogLayer("CLOSEITEM") {}

std::unique_ptr<ItemLayer> ItemLayer::create() {
    auto layer = std::unique_ptr<ItemLayer>(new ItemLayer());
    if (!layer->init()) return nullptr;
    return layer;
}

bool ItemLayer::init() {
    startHidden();
    listen("OPENITEM", [this](const engine::Event& event) { observerOpenItem(event); });
    return true;
}

void ItemLayer::observerOpenItem(const engine::Event& event) {
    (void)event;
    closeDialog();
}
