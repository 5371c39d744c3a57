// The shape most dialogs share: a full-screen dark layer, created hidden with
// its buttons disabled; opening shows it and then enables its buttons; closing
// disables them, hides it, waits 0.2 s and posts the dialog's close event.
#pragma once

#include "engine/scene/Scene.h"

#include <string>
#include <vector>

namespace engine {
class Menu;
}

class DialogLayer : public engine::ColorLayer {
public:
    static constexpr engine::Color4 kDialogColor{30, 30, 30, 220};
    // The pause between hiding and posting the close event.
    static constexpr float kCloseDelay = 0.2f;

    // Enables or disables every button menu the dialog registered.
    virtual void menuEnabled(bool on);
    void menuEnabledTrue() { menuEnabled(true); }
    void menuEnabledFalse() { menuEnabled(false); }
    // Posts the close event (no payload).
    virtual void actionClose();

    const engine::EventName<void>& closeEvent() const { return closeEvent_; }
    bool isMenuEnabled() const { return menuEnabled_; }

protected:
    DialogLayer(engine::EventName<void> closeEvent, engine::Color4 color = kDialogColor);
    // Hidden, buttons disabled.
    void startHidden();
    // Show, then enable the buttons.
    void showDialog();
    // Disable the buttons, hide, wait 0.2 s, actionClose.
    void closeDialog();
    // A menu whose enabled state follows menuEnabled.
    void addMenu(engine::Menu* menu);

private:
    engine::EventName<void> closeEvent_;
    std::vector<engine::Menu*> menus_;
    bool menuEnabled_ = false;
};
