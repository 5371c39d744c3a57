// The news of a form: its optional title and its whole news text on one card
// (the pages the story dialog shows one at a time), with arrows over the
// other reached forms. Opened by "OPENNEWS" with the form as its integer
// payload (the book's news button); closing posts "CLOSENEWS", or hands over
// to the review prompt ("OPENREVIEW") when one is owed ("OSFX").
#pragma once

#include "dialogs/parts/DialogLayer.h"

#include "engine/core/Value.h"

#include <memory>
#include <string>

namespace engine {
class Button;
class Event;
class Label;
class Menu;
class Sprite;
}  // namespace engine

class NewsLayer : public DialogLayer {
public:
    static constexpr int kLeftTag = 0;
    static constexpr int kRightTag = 1;
    static constexpr int kCloseTag = 2;

    // Builds the dialog hidden, its buttons disabled, listening for "OPENNEWS";
    // null on failure.
    static std::unique_ptr<NewsLayer> create();

    // Opens on the page of the form given as the event's integer payload.
    void observerOpenNews(const engine::Event& event);
    // Shows the current page.
    void newsUpdate();
    void menuCallBack(engine::Button& sender);

    // Every text preceded by two line breaks: "\n\nA\n\nB" for A and B.
    static std::string joinTexts(const engine::Value& texts);

    int page() const { return page_; }
    int lastPage() const { return lastPage_; }
    // The form of the page shown.
    int form() const;

    engine::Sprite* titleBadge() const { return badge_; }
    engine::Label* titleLabel() const { return title_; }
    engine::Label* textBelowTitle() const { return textBelowTitle_; }
    engine::Label* textWithoutTitle() const { return textWithoutTitle_; }
    engine::Menu* closeMenu() const { return closeMenu_; }
    engine::Menu* leftMenu() const { return leftMenu_; }
    engine::Menu* rightMenu() const { return rightMenu_; }

private:
    NewsLayer();
    bool init();

    int page_ = 0;
    int lastPage_ = 0;
    engine::Sprite* badge_ = nullptr;
    engine::Label* title_ = nullptr;
    engine::Label* textBelowTitle_ = nullptr;
    engine::Label* textWithoutTitle_ = nullptr;
    engine::Menu* closeMenu_ = nullptr;
    engine::Menu* leftMenu_ = nullptr;
    engine::Menu* rightMenu_ = nullptr;
    engine::Value news_;
};
