// MenuLayer: built hidden; until its own screen is laid out, opening it runs its
// close path at once, so the main scene's flow carries on.
#include "MenuLayer.h"

MenuLayer::MenuLayer() : DialogLayer("CLOSEMENU") {}

std::unique_ptr<MenuLayer> MenuLayer::create() {
    auto layer = std::unique_ptr<MenuLayer>(new MenuLayer());
    if (!layer->init()) return nullptr;
    return layer;
}

bool MenuLayer::init() {
    startHidden();
    return true;
}

void MenuLayer::open() { closeDialog(); }
