// The terms of use: a column of paragraphs the player scrolls by dragging,
// under a close button fixed at the top right. Opened by "OPENAGREEMENT"
// (from the menu); closing posts "CLOSEAGREEMENT" 0.2 s after hiding. The
// paragraphs are built at the first opening and kept, with the scroll
// position, for the later ones.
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

class AgreementLayer : public DialogLayer {
public:
    static constexpr int kCloseTag = 0;
    // Room above the first paragraph and between paragraphs.
    static constexpr float kTopMargin = 100;
    static constexpr float kParagraphGap = 30;
    static constexpr float kTextSize = 30;
    static constexpr float kTextWidth = 580;

    // Hidden and disabled, listening for "OPENAGREEMENT"; null on failure.
    static std::unique_ptr<AgreementLayer> create();

    void observerOpenAgreement();
    void menuCallBack(engine::Button& sender);
    // The close button, and the drag listener with it.
    void menuEnabled(bool on) override;

    bool isTextBuilt() const { return textBuilt_; }
    // Height of the text column from the top of the screen, margin and gaps included.
    float contentHeight() const { return contentHeight_; }
    // The highest the column can be dragged: its bottom at the bottom of the
    // screen, or its rest when it is shorter than the screen.
    float maxScroll() const;
    // Moves the text up by `points` (down when negative), as far as a drag
    // could: the wheel and Page Up / Page Down.
    void scrollBy(float points);
    engine::Layer* textContainer() const { return container_; }
    engine::Menu* closeMenu() const { return closeMenu_; }
    bool isListeningForDrags() const { return touchListener_.has_value(); }

private:
    AgreementLayer();
    bool init();
    // Reads the terms list and lays out its paragraphs, once.
    void buildText();
    bool onTouchBegan(const engine::Touch& touch);
    void onTouchMoved(const engine::Touch& touch);

    bool textBuilt_ = false;
    float contentHeight_ = 0;
    float lastTouchY_ = 0;
    std::optional<engine::TouchListenerId> touchListener_;
    engine::Layer* container_ = nullptr;
    engine::Menu* closeMenu_ = nullptr;
};
