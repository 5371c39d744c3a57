// The menu the main scene's menu button opens: a column of rows leading to
// the web page, the book, the album, the items, the terms, the help pages and
// the store page, and a close button. The dialogs it leads to are reached by
// their open events; only closing and the store page post "CLOSEMENU".
//
//   MenuLayer* menu = scene->addChild(MenuLayer::create(), 8);
//   menu->open();
#pragma once

#include "dialogs/parts/DialogLayer.h"

#include <memory>

namespace engine {
class Button;
class Menu;
}  // namespace engine

class MenuLayer : public DialogLayer {
public:
    // Item tags of the buttons.
    static constexpr int kItemTag = 3;
    static constexpr int kBookTag = 4;
    static constexpr int kWebTag = 5;
    static constexpr int kTermsTag = 6;
    static constexpr int kHelpTag = 7;
    static constexpr int kStoreTag = 8;
    static constexpr int kAlbumTag = 9;
    static constexpr int kCloseTag = 10;
    // Row k's menu is tagged kRowMenuTag + k, top to bottom.
    static constexpr int kRowMenuTag = 1000;
    static constexpr int kRowCount = 7;

    // Builds the dialog hidden, its buttons disabled, its per-frame update
    // running; null on failure.
    static std::unique_ptr<MenuLayer> create();

    // Shows the dialog, then enables its buttons.
    void open();
    // The one handler of every row and the close button.
    void menuCallBack(engine::Button& sender);
    // While shown, keeps the ad slots that would cover it hidden.
    void update(float dt) override;

    engine::Menu* closeMenu() const { return closeMenu_; }
    // The menu of row `row` (0 at the top), or null.
    engine::Menu* rowMenu(int row) const;

private:
    MenuLayer();
    bool init();
    // Disables and hides the menu at once, before another dialog opens.
    template <class Payload>
    void leaveFor(const engine::EventName<Payload>& openEvent);

    engine::Menu* closeMenu_ = nullptr;
};
