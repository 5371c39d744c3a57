// BookLayer: built hidden and listening for "OPENBOOK"; until its own screen is laid
// out, opening it runs its close path at once, so the main scene's flow
// carries on.
#include "BookLayer.h"

#include "engine/events/EventBus.h"

BookLayer::BookLayer() : DialogLayer("CLOSEBOOK") {}

std::unique_ptr<BookLayer> BookLayer::create() {
    auto layer = std::unique_ptr<BookLayer>(new BookLayer());
    if (!layer->init()) return nullptr;
    return layer;
}

bool BookLayer::init() {
    startHidden();
    listen("OPENBOOK", [this](const engine::Event& event) { observerOpenBook(event); });
    return true;
}

void BookLayer::observerOpenBook(const engine::Event& event) {
    (void)event;
    closeDialog();
}
