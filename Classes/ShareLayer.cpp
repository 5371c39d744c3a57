// ShareLayer: built hidden; until its own screen is laid out, opening it runs its
// close path at once, so the main scene's flow carries on.
#include "ShareLayer.h"

ShareLayer::ShareLayer() : DialogLayer("CLOSESHARE") {}

std::unique_ptr<ShareLayer> ShareLayer::create() {
    auto layer = std::unique_ptr<ShareLayer>(new ShareLayer());
    if (!layer->init()) return nullptr;
    return layer;
}

bool ShareLayer::init() {
    startHidden();
    return true;
}

void ShareLayer::open() { closeDialog(); }
