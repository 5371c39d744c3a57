// ReviewLayer: built hidden and listening for "OPENREVIEW"; until its own screen is laid
// out, opening it runs its close path at once, so the main scene's flow
// carries on.
#include "ReviewLayer.h"

#include "engine/events/EventBus.h"

ReviewLayer::ReviewLayer() : DialogLayer("CLOSEREVIEW") {}

std::unique_ptr<ReviewLayer> ReviewLayer::create() {
    auto layer = std::unique_ptr<ReviewLayer>(new ReviewLayer());
    if (!layer->init()) return nullptr;
    return layer;
}

bool ReviewLayer::init() {
    startHidden();
    listen("OPENREVIEW", [this](const engine::Event& event) { observerOpenReview(event); });
    return true;
}

void ReviewLayer::observerOpenReview(const engine::Event& event) {
    (void)event;
    closeDialog();
}
