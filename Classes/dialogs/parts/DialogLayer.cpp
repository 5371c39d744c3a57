// The dialog shape shared by most dialogs: hidden at creation, shown then
// enabled on opening, disabled, hidden and announced 0.2 s later on closing.
#include "dialogs/parts/DialogLayer.h"

#include "engine/actions/Actions.h"
#include "engine/app/Engine.h"
#include "engine/events/EventBus.h"
#include "engine/scene/Menu.h"

DialogLayer::DialogLayer(engine::EventName<void> closeEvent, engine::Color4 color)
    : engine::ColorLayer(color), closeEvent_(closeEvent) {}

void DialogLayer::menuEnabled(bool on) {
    menuEnabled_ = on;
    for (engine::Menu* menu : menus_) menu->setEnabled(on);
}

void DialogLayer::actionClose() { engine::Engine::current().events().post(closeEvent_); }

void DialogLayer::startHidden() {
    setVisible(false);
    menuEnabledFalse();
}

void DialogLayer::showDialog() {
    run(engine::sequence(engine::show(), engine::callback([this] { menuEnabledTrue(); })));
}

void DialogLayer::closeDialog() {
    menuEnabledFalse();
    run(engine::sequence(engine::hide(), engine::delay(kCloseDelay), engine::callback([this] { actionClose(); })));
}

void DialogLayer::addMenu(engine::Menu* menu) {
    if (!menu) return;
    menu->setEnabled(menuEnabled_);
    menus_.push_back(menu);
}
