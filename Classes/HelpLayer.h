// The help pages: four pictures on a strip the player leafs through. Opened
// by "OPENHELP" (from the title after the opening narration, or from the
// menu); closing posts "CLOSEHELP". Each help layer answers every
// "OPENHELP" posted while it exists.
//
// It has the usual dialog shape (DialogLayer) except on closing, which posts
// "CLOSEHELP" straight after hiding, with no pause.
//
// For now the help closes as soon as it opens, through its normal close path.
#pragma once

#include "DialogLayer.h"

#include <memory>

namespace engine {
class Button;
}

class HelpLayer : public DialogLayer {
public:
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
    void actionMove();

    int page() const { return page_; }

private:
    HelpLayer();
    bool init();

    int page_ = 0;
};
