// The story dialog: the short story of a form, shown page by page the first
// time the creature is seen in that form. "次へ" turns the page; the last page
// offers close ("CLOSESTORY", or the review prompt for a few stories) and the
// diary ("OPENBOOK"). A story without pages is skipped: the dialog closes at
// once so the main scene returns to play.
//
//   StoryLayer* story = scene->addChild(StoryLayer::create(), 8);
//   story->open(form);
#pragma once

#include "dialogs/parts/DialogLayer.h"

#include "engine/core/Value.h"

#include <memory>
#include <string>

namespace engine {
class Button;
class Label;
class Layer;
class Menu;
class Sprite;
}  // namespace engine

class StoryLayer : public DialogLayer {
public:
    // Tags of the dialog's buttons.
    static constexpr int kCloseTag = 0;
    static constexpr int kNextTag = 1;
    static constexpr int kDiaryTag = 2;

    // Builds the dialog hidden, its close button disabled; null on failure.
    static std::unique_ptr<StoryLayer> create();

    // Shows story `story` from its first page.
    void open(int story);
    // Shows the current page and which buttons belong to it.
    void storyUpdate();
    // The current page's text ("" when the story has no such page).
    std::string getNews() const;
    // Whether closing this story hands over to the review prompt.
    bool isReview() const;
    // Handler of the close, next and diary buttons.
    void menuCallBack(engine::Button& sender);

    int storyNumber() const { return storyNumber_; }
    int page() const { return page_; }
    int pageCount() const { return pageCount_; }

    // Inspection, for the main scene's tests and the tree dump.
    engine::Sprite* picture() const { return picture_; }
    engine::Label* pictureText() const { return pictureText_; }
    engine::Label* wideText() const { return wideText_; }
    engine::Menu* closeMenu() const { return closeMenu_; }
    engine::Layer* nextLayer() const { return nextLayer_; }
    engine::Menu* nextMenu() const { return nextMenu_; }
    engine::Layer* diaryLayer() const { return diaryLayer_; }
    engine::Menu* diaryMenu() const { return diaryMenu_; }

private:
    StoryLayer();
    bool init();

    int storyNumber_ = 0;
    int page_ = 0;
    int pageCount_ = 0;
    engine::Sprite* picture_ = nullptr;
    engine::Label* pictureText_ = nullptr;
    engine::Label* wideText_ = nullptr;
    engine::Menu* closeMenu_ = nullptr;
    engine::Layer* nextLayer_ = nullptr;
    engine::Menu* nextMenu_ = nullptr;
    engine::Layer* diaryLayer_ = nullptr;
    engine::Menu* diaryMenu_ = nullptr;
    engine::Value storys_;
    engine::Value news_;
};
