// SelectLayer: built hidden; until its own screen is laid out, opening it runs its
// close path at once, so the main scene's flow carries on.
#include "SelectLayer.h"

SelectLayer::SelectLayer() : DialogLayer("CLOSESELECT") {}

std::unique_ptr<SelectLayer> SelectLayer::create() {
    auto layer = std::unique_ptr<SelectLayer>(new SelectLayer());
    if (!layer->init()) return nullptr;
    return layer;
}

bool SelectLayer::init() {
    startHidden();
    return true;
}

void SelectLayer::open() { closeDialog(); }
