// The menu's rows, their places and what each one does.
#include "dialogs/MenuLayer.h"

#include "app/Events.h"
#include "dialogs/parts/DialogAds.h"
#include "dialogs/parts/DialogParts.h"
#include "app/SoundManager.h"
#include "dialogs/WebLayer.h"
#include "platform/GameLauncher.h"
#include "platform/StorePage.h"

#include "engine/app/Engine.h"
#include "engine/events/EventBus.h"
#include "engine/scene/Sprite.h"

#include <cstdio>

namespace {

// Row by row from the top: the picture number of "menu_btn_%d.png" and the
// button's tag. The item row is the seventh; without it the item the review
// prompt grants could never be spent.
struct Row {
    int image;
    int tag;
};
constexpr Row kRows[MenuLayer::kRowCount] = {
    {6, MenuLayer::kWebTag},   {2, MenuLayer::kBookTag}, {1, MenuLayer::kAlbumTag}, {3, MenuLayer::kTermsTag},
    {4, MenuLayer::kHelpTag},  {5, MenuLayer::kStoreTag}, {7, MenuLayer::kItemTag},
};
// Seven 92-point rows fit the 900-point popup 105 points apart.
constexpr float kFirstRowY = 315;
constexpr float kRowStep = 105;
constexpr engine::Point kCloseOffset{270, 435};

// Where the web row leads while the game has no web view of its own.

}  // namespace

MenuLayer::MenuLayer() : DialogLayer(Events::closeMenu) {}

std::unique_ptr<MenuLayer> MenuLayer::create() {
    auto layer = std::unique_ptr<MenuLayer>(new MenuLayer());
    if (!layer->init()) return nullptr;
    return layer;
}

bool MenuLayer::init() {
    auto onButton = [this](engine::Button& sender) { menuCallBack(sender); };

    auto popup = engine::Sprite::fromFrameName("popup_l.png");
    popup->setPosition(parts::fromCentre({0, 0}));
    addChild(std::move(popup));

    for (int row = 0; row < kRowCount; ++row) {
        char frame[32];
        std::snprintf(frame, sizeof frame, "menu_btn_%d.png", kRows[row].image);
        const engine::Point offset{0, kFirstRowY - kRowStep * static_cast<float>(row)};
        addMenu(
            parts::addButtonMenu(*this, frame, kRows[row].tag, parts::fromCentre(offset), onButton, kRowMenuTag + row));
    }
    closeMenu_ = parts::addButtonMenu(*this, "pb_close.png", kCloseTag, parts::fromCentre(kCloseOffset), onButton);
    addMenu(closeMenu_);

    startHidden();
    startUpdate();
    return true;
}

engine::Menu* MenuLayer::rowMenu(int row) const { return dynamic_cast<engine::Menu*>(childByTag(kRowMenuTag + row)); }

void MenuLayer::open() { showDialog(); }

void MenuLayer::update(float dt) {
    (void)dt;
    if (isVisible()) hideAdsUnderDialog();
}

template <class Payload>
void MenuLayer::leaveFor(const engine::EventName<Payload>& openEvent) {
    menuEnabledFalse();
    setVisible(false);
    engine::Engine::current().events().post(openEvent);
}

void MenuLayer::menuCallBack(engine::Button& sender) {
    SoundManager::playButton();
    switch (sender.tag()) {
        case kBookTag:
            leaveFor(Events::openBook);
            break;
        case kAlbumTag:
            leaveFor(Events::openAlbum);
            break;
        case kTermsTag:
            leaveFor(Events::openAgreement);
            break;
        case kHelpTag:
            leaveFor(Events::openHelp);
            break;
        case kItemTag:
            leaveFor(Events::openItem);
            break;
        case kStoreTag:
            setVisible(false);
            closeDialog();
            GameLauncher::launchUrl(storepage::address().c_str());
            break;
        case kWebTag:
            // The menu stays open and usable beneath the page, which removes
            // itself when closed.
            addChild(WebLayer::create(), 1);
            break;
        case kCloseTag:
            closeDialog();
            break;
        default:
            break;
    }
}
