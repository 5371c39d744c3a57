// The item dialog: shows how many items the player owns ("OXAS") and spends
// one to earn a bonus stage ("OEDS"; the main loop starts the stage once the
// dialog has closed). It opens on "OPENITEM" and ends with "CLOSEITEM".
//
//   events.post(Events::openItem);
#pragma once

#include "dialogs/parts/DialogLayer.h"

#include <memory>
#include <string>

namespace engine {
class Button;
class Label;
class Menu;
class Sprite;
}  // namespace engine

class ItemLayer : public DialogLayer {
public:
    static constexpr int kCloseTag = 0;
    static constexpr int kUseTag = 1;

    // Builds the dialog hidden, its buttons disabled, listening for "OPENITEM";
    // null on failure.
    static std::unique_ptr<ItemLayer> create();

    // Runs on every "OPENITEM" (no payload): shows the count and the dialog.
    void observerOpenItem();
    // Handler of the close and use buttons.
    void menuCallBack(engine::Button& sender);

    bool hasItem() const { return hasItem_; }
    engine::Label* countLabel() const { return countLabel_; }
    engine::Menu* closeMenu() const { return closeMenu_; }
    engine::Menu* useMenu() const { return useMenu_; }

private:
    ItemLayer();
    bool init();
    // Shows `count` as "%d 個" and remembers whether one can be spent.
    void showCount(std::int64_t count);
    // Spends one item when one is still there at the press.
    void useItem();

    bool hasItem_ = false;
    engine::Label* countLabel_ = nullptr;
    std::string countText_;  // the word "ItemCount": "%d 個"
    engine::Menu* closeMenu_ = nullptr;
    engine::Menu* useMenu_ = nullptr;
    engine::Sprite* useGreyed_ = nullptr;  // over the use button while there is no item
    engine::Label* useCaption_ = nullptr;
};
