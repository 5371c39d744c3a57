// AdLayer: built hidden; until its own screen is laid out, opening it runs its
// close path at once, so the main scene's flow carries on.
#include "AdLayer.h"

AdLayer::AdLayer() : DialogLayer("CLOSEAD") {}

std::unique_ptr<AdLayer> AdLayer::create() {
    auto layer = std::unique_ptr<AdLayer>(new AdLayer());
    if (!layer->init()) return nullptr;
    return layer;
}

bool AdLayer::init() {
    startHidden();
    return true;
}

void AdLayer::open() { closeDialog(); }
