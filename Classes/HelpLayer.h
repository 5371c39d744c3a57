// The help pages: four pictures on a strip the player leafs through. Opened
// by "OPENHELP" (from the title after the opening narration, or from the
// menu); closing posts "CLOSEHELP". Each help layer answers every
// "OPENHELP" posted while it exists.
//
// For now the help closes as soon as it opens, through its normal close path.
#pragma once

#include "engine/scene/Scene.h"

#include <memory>

namespace engine {
class Button;
}

class HelpLayer : public engine::ColorLayer {
public:
    static constexpr engine::Color4 kColor{30, 30, 30, 220};
    static constexpr int kPageCount = 4;
    static constexpr int kLeftTag = 0;
    static constexpr int kRightTag = 1;
    static constexpr int kCloseTag = 2;

    // Hidden and disabled, listening for "OPENHELP" for its lifetime.
    static std::unique_ptr<HelpLayer> create();

    void observerOpenHelp();
    // Handler of the arrows and the close button.
    void menuCallBack(engine::Button& sender);
    void menuUpdate();
    void menuEnabled(bool on);
    void menuEnabledTrue() { menuEnabled(true); }
    void menuEnabledFalse() { menuEnabled(false); }
    void actionMove();
    // Posts "CLOSEHELP".
    void actionClose();

    int page() const { return page_; }
    bool isMenuEnabled() const { return menuEnabled_; }

private:
    HelpLayer();
    bool init();

    int page_ = 0;
    bool menuEnabled_ = false;
};
