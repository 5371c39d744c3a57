// The book of stories: one page per form reached, in form order, with the
// form's picture, title and text and the overall progress. It always opens on
// the current form ("OPENBOOK", from the menu or a story's diary button).
// From a page the player opens that form's news ("OPENNEWS") or shares it on
// LINE or Twitter. Closing posts "CLOSEBOOK", or hands over to the review
// prompt ("OPENREVIEW") when one is owed ("OSFX").
#pragma once

#include "dialogs/parts/DialogLayer.h"

#include "engine/core/Value.h"

#include <memory>

namespace engine {
class Button;
class Label;
class Menu;
class Sprite;
}  // namespace engine

class BookLayer : public DialogLayer {
public:
    // Item tags of the buttons.
    static constexpr int kLeftTag = 0;
    static constexpr int kRightTag = 1;
    static constexpr int kCloseTag = 2;
    static constexpr int kNewsTag = 3;
    static constexpr int kLineTag = 4;
    static constexpr int kTwitterTag = 5;

    // Builds the dialog hidden, its buttons disabled, listening for "OPENBOOK";
    // null on failure.
    static std::unique_ptr<BookLayer> create();

    // Opens on the current form's page, whatever the event names.
    void observerOpenBook();
    // Shows the current page.
    void bookUpdate();
    // Handler of every button.
    void menuCallBack(engine::Button& sender);

    int storyNumber() const { return storyNumber_; }
    int page() const { return page_; }
    int lastPage() const { return lastPage_; }

    engine::Label* progressLabel() const { return progress_; }
    engine::Label* titleLabel() const { return title_; }
    engine::Label* textLabel() const { return text_; }
    engine::Sprite* picture() const { return picture_; }
    engine::Menu* closeMenu() const { return closeMenu_; }
    engine::Menu* newsMenu() const { return newsMenu_; }
    engine::Menu* leftMenu() const { return leftMenu_; }
    engine::Menu* rightMenu() const { return rightMenu_; }
    engine::Menu* shareMenu() const { return shareMenu_; }

private:
    BookLayer();
    bool init();

    int storyNumber_ = 1;
    int page_ = 0;
    int lastPage_ = 0;
    engine::Label* progress_ = nullptr;
    engine::Label* title_ = nullptr;
    engine::Label* text_ = nullptr;
    engine::Sprite* picture_ = nullptr;
    engine::Menu* closeMenu_ = nullptr;
    engine::Menu* newsMenu_ = nullptr;
    engine::Menu* leftMenu_ = nullptr;
    engine::Menu* rightMenu_ = nullptr;
    engine::Menu* shareMenu_ = nullptr;
    engine::Value storys_;
};
