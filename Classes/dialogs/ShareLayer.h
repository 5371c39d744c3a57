// The share dialog of the main scene's share button: LINE or Twitter. LINE
// earns a bonus stage at once ("OEDS"); a Twitter share earns it when the host
// reports the share finished. The share buttons leave the dialog open; the
// bonus stage follows once it has closed ("CLOSESHARE").
//
//   share->open();
#pragma once

#include "dialogs/parts/DialogLayer.h"

#include <memory>

namespace engine {
class Button;
class Label;
class Menu;
}  // namespace engine

class ShareLayer : public DialogLayer {
public:
    static constexpr int kCloseTag = 0;
    static constexpr int kLineTag = 1;
    static constexpr int kTwitterTag = 2;

    // Builds the dialog hidden, its buttons disabled; null on failure.
    static std::unique_ptr<ShareLayer> create();

    // Chooses the share row, then shows the dialog and enables its buttons.
    void open();
    // Handler of every button.
    void menuCallBack(engine::Button& sender);
    // Keeps the ads off the dialog while it shows.
    void update(float dt) override;

    engine::Menu* closeMenu() const { return closeMenu_; }
    // LINE and Twitter (LINE left out where the host has no LINE).
    engine::Menu* rowA() const { return rowA_; }
    // Twitter alone.
    engine::Menu* rowB() const { return rowB_; }

private:
    ShareLayer();
    bool init();
    void shareOnLine();
    void shareOnTwitter();

    engine::Menu* closeMenu_ = nullptr;
    engine::Menu* rowA_ = nullptr;
    engine::Menu* rowB_ = nullptr;
};
