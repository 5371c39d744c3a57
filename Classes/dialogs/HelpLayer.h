// The help pages: four pictures side by side on a strip that the player
// leafs through by swiping or with two arrows; dots show the page, and the
// close button sits on the last page. Opened by "OPENHELP" (from the title
// after the opening narration of a first run, or from the menu); closing
// posts "CLOSEHELP" straight after hiding, with no pause. Each help layer
// answers every "OPENHELP" posted while it exists, and opens again on the
// page where it was left.
#pragma once

#include "dialogs/parts/DialogLayer.h"

#include "engine/input/Touch.h"

#include <memory>
#include <optional>

namespace engine {
class Button;
class Layer;
class Menu;
}  // namespace engine

class HelpLayer : public DialogLayer {
public:
    static constexpr int kPageCount = 4;
    static constexpr int kLeftTag = 0;
    static constexpr int kRightTag = 1;
    static constexpr int kCloseTag = 2;
    // Dot i is tagged kLitDotTag + i or kUnlitDotTag + i.
    static constexpr int kLitDotTag = 1000;
    static constexpr int kUnlitDotTag = 2000;
    // A swipe turns the page only past this many points from the page's rest.
    static constexpr float kSwipeThreshold = 50;
    static constexpr float kArrowMoveSeconds = 0.5f;
    static constexpr float kSnapSeconds = 0.2f;

    // Hidden and disabled, listening for "OPENHELP" for its lifetime.
    static std::unique_ptr<HelpLayer> create();

    void observerOpenHelp();
    // Handler of the arrows and the close button.
    void menuCallBack(engine::Button& sender);
    // Arrows and dots for the current page.
    void menuUpdate();
    // The buttons, and the swipe listener with them.
    void menuEnabled(bool on) override;
    // The page from where the strip came to rest.
    void actionMove();

    int page() const { return page_; }
    engine::Layer* strip() const { return strip_; }
    engine::Menu* closeMenu() const { return closeMenu_; }
    engine::Menu* leftMenu() const { return leftMenu_; }
    engine::Menu* rightMenu() const { return rightMenu_; }
    engine::Menu* litDots() const { return litDots_; }
    engine::Menu* unlitDots() const { return unlitDots_; }
    bool isListeningForSwipes() const { return touchListener_.has_value(); }

private:
    HelpLayer();
    bool init();
    bool onTouchBegan(const engine::Touch& touch);
    void onTouchMoved(const engine::Touch& touch);
    void onTouchEnded(const engine::Touch& touch);
    // Where the strip should come to rest from `x`, never more than a page away.
    float swipeTarget(float x) const;

    int page_ = 0;
    float lastTouchX_ = 0;
    std::optional<engine::TouchListenerId> touchListener_;
    engine::Layer* strip_ = nullptr;
    engine::Menu* closeMenu_ = nullptr;
    engine::Menu* leftMenu_ = nullptr;
    engine::Menu* rightMenu_ = nullptr;
    engine::Menu* litDots_ = nullptr;
    engine::Menu* unlitDots_ = nullptr;
};
