// The recommendation popup the main loop opens after three menu visits: the
// creature speaks from a bubble, a button leads to the in-game web page and
// the close button ends it with "CLOSEAD". While it shows, the menu icon ads
// are shown in it, unless a web page covers it.
#pragma once

#include "dialogs/parts/DialogLayer.h"

#include <memory>

namespace engine {
class Button;
}

class AdLayer : public DialogLayer {
public:
    static constexpr int kWebTag = 5;
    static constexpr int kCloseTag = 4;
    // The node tag of a web page opened over the dialog.
    static constexpr int kWebPageTag = 6;

    // Builds the dialog hidden, its close button disabled; null on failure.
    static std::unique_ptr<AdLayer> create();

    // Shows the dialog, then enables its close button.
    void open();
    void menuCallBack(engine::Button& sender);
    // Every frame, shown or not: the ad slots under and in the dialog.
    void update(float dt) override;

    engine::Menu* webMenu() const { return webMenu_; }
    engine::Menu* closeMenu() const { return closeMenu_; }

private:
    AdLayer();
    bool init();

    engine::Menu* webMenu_ = nullptr;
    engine::Menu* closeMenu_ = nullptr;
};
