// The album's card, its rows and their replays.
#include "dialogs/AlbumLayer.h"

#include "app/Events.h"
#include "dialogs/parts/DialogParts.h"
#include "save/SaveKeys.h"
#include "app/SoundManager.h"

#include "engine/actions/Actions.h"
#include "engine/app/Engine.h"
#include "engine/events/EventBus.h"
#include "engine/scene/Sprite.h"

#include <string>

namespace {

constexpr engine::Point kCloseOffset{270, 300};
constexpr float kFirstRowY = 200;
// Rows lie at 200, 90, -20 and -130 from the centre.
constexpr float kRowStep = 110;
// The narration each row replays.
constexpr const char* kNarrations[AlbumLayer::kRowCount] = {"10", "11", "12", "Ending"};

}  // namespace

AlbumLayer::AlbumLayer() : DialogLayer(Events::closeAlbum) {}

std::unique_ptr<AlbumLayer> AlbumLayer::create() {
    auto layer = std::unique_ptr<AlbumLayer>(new AlbumLayer());
    if (!layer->init()) return nullptr;
    return layer;
}

bool AlbumLayer::init() {
    auto background = engine::Sprite::fromFrameName("endback.png");
    background->setPosition(parts::fromCentre({0, 0}));
    addChild(std::move(background));
    closeMenu_ = parts::addButtonMenu(*this, "pb_close.png", kCloseTag, parts::fromCentre(kCloseOffset),
                                      [this](engine::Button& sender) { menuCallBack(sender); });
    addMenu(closeMenu_);
    startHidden();
    listen(Events::openAlbum, [this](const engine::Event&) { observerOpenAlbum(); });
    listen(Events::closeAlbumNarration, [this](const engine::Event&) { observerCloseAlbum(); });
    return true;
}

engine::Menu* AlbumLayer::rowMenu(int row) const {
    // Gives null when no child has the tag, as before the first opening, so callers test the
    // result.
    return dynamic_cast<engine::Menu*>(childByTag(kRowMenuTag + row));
}

void AlbumLayer::observerOpenAlbum() {
    // The old rows go first because the new ones reuse their tags, and a lookup by tag must not
    // find a stale row.
    for (int row = 0; row < kRowCount; ++row)
        if (engine::Menu* old = rowMenu(row)) old->removeFromParent();

    // Counts the unlocked rows among the first three. The last row is decided from it, so the rows
    // must be visited in ascending order: it unlocks only when the count has reached 3.
    int seen = 0;
    for (int row = 0; row < kRowCount; ++row) {
        // The three final forms' rows follow their endings; the last row
        // follows the other three.
        const bool unlocked = row < kRowCount - 1
                                  ? SaveKeys::endingSeen(SaveKeys::kFirstFinalForm + row).get()
                                  : seen == kRowCount - 1;
        if (unlocked && row < kRowCount - 1) ++seen;
        // Row 0 uses "end1on.png" when unlocked and "end1off.png" when locked.
        const std::string frame = "end" + std::to_string(row + 1) + (unlocked ? "on.png" : "off.png");
        const engine::Point offset{0, kFirstRowY - kRowStep * static_cast<float>(row)};
        engine::Menu* menu = parts::addButtonMenu(
            *this, frame, kRowTag + row, parts::fromCentre(offset),
            [this](engine::Button& sender) { menuCallBack(sender); }, kRowMenuTag + row);
        auto* button = dynamic_cast<engine::Button*>(menu->childByTag(kRowTag + row));
        // The lock sits on the button, not its menu. menuEnabled switches whole menus on and off,
        // so a lock kept there would be lost as soon as the dialog is enabled.
        if (button) button->setEnabled(unlocked);
        // A fresh menu has missed any earlier menuEnabled call, so it takes over the album's
        // current setting.
        menu->setEnabled(isMenuEnabled());
    }
    showDialog();
}

void AlbumLayer::observerCloseAlbum() {
    // Disabled before the sequence starts, so no button can be pressed while the album is hiding.
    menuEnabledFalse();
    run(engine::sequence(engine::hide(), engine::callback([this] { actionClose(); })));
}

void AlbumLayer::menuEnabled(bool on) {
    // The base covers the close menu registered in init. Row menus are replaced at each opening,
    // so they are looked up by tag here instead of being registered, which would leave pointers to
    // removed menus.
    DialogLayer::menuEnabled(on);
    for (int row = 0; row < kRowCount; ++row)
        if (engine::Menu* menu = rowMenu(row)) menu->setEnabled(on);
}

void AlbumLayer::menuCallBack(engine::Button& sender) {
    SoundManager::playButton();
    const int tag = sender.tag();
    if (tag == kCloseTag) {
        // The range check also guards the array index below: tag 1003 gives kNarrations[3],
        // "Ending", while a tag outside the four rows does nothing.
        closeDialog();
    } else if (tag >= kRowTag && tag < kRowTag + kRowCount) {
        // The narration plays over the album, which stays shown beneath it.
        menuEnabledFalse();
        engine::Engine::current().events().post(Events::openAlbumNarration, std::string(kNarrations[tag - kRowTag]));
    }
}
