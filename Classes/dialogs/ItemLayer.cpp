// The item dialog: the item picture on a white panel, the count, a use button
// that spends one item for a bonus stage, and a close button.
#include "dialogs/ItemLayer.h"

#include "app/Events.h"
#include "dialogs/parts/DialogAds.h"
#include "app/GameManager.h"
#include "dialogs/parts/PopupParts.h"
#include "save/SaveKeys.h"
#include "app/SoundManager.h"

#include "engine/app/Engine.h"
#include "engine/events/EventBus.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace {
constexpr engine::Color4 kPanelColor{255, 255, 255, 255};
// Inside the card's border: a panel as wide as the card would cut its frame.
constexpr engine::Size kPanelSize{560, 480};
constexpr float kPanelLeft = 40;
constexpr float kPanelBelowCentre = 190;
constexpr engine::Point kHintOffset{0, 250};
constexpr float kHintSize = 36;
constexpr engine::Point kCountOffset{0, -30};
constexpr float kCountSize = 30;
constexpr engine::Point kPictureOffset{0, 100};
constexpr engine::Point kCloseOffset{260, 355};
constexpr engine::Point kUseOffset{0, -120};
constexpr float kUseCaptionSize = 35;
}  // namespace

ItemLayer::ItemLayer() : DialogLayer(Events::closeItem) {}

std::unique_ptr<ItemLayer> ItemLayer::create() {
    auto layer = std::unique_ptr<ItemLayer>(new ItemLayer());
    if (!layer->init()) return nullptr;
    return layer;
}

bool ItemLayer::init() {
    listen(Events::openItem, [this](const engine::Event&) { observerOpenItem(); });
    auto onButton = [this](engine::Button& sender) { menuCallBack(sender); };

    popup::addCard(*this, "popup_m.png");
    auto panel = std::make_unique<engine::ColorLayer>(kPanelColor, kPanelSize);
    panel->setPosition(kPanelLeft, GameManager::center().y - kPanelBelowCentre);
    addChild(std::move(panel));

    popup::addText(*this, "使うとボーナスステージ発生", kHintSize, GameManager::menuFontColor(),
                   popup::fromCentre(kHintOffset));
    countLabel_ = popup::addText(*this, "0 個", kCountSize, GameManager::fontColor(), popup::fromCentre(kCountOffset));
    auto picture = engine::Sprite::fromFrameName("item.png");
    picture->setPosition(popup::fromCentre(kPictureOffset));
    addChild(std::move(picture));

    closeMenu_ = popup::addButtonMenu(
        *this, engine::ImageButton::fromFrameTinted("pb_close.png", popup::kPressedTint, onButton), kCloseTag,
        kCloseOffset);
    addMenu(closeMenu_);
    useMenu_ = popup::addButtonMenu(*this, engine::ImageButton::fromFrames("btn_l_on.png", "btn_l_off.png", onButton),
                                    kUseTag, kUseOffset);
    addMenu(useMenu_);
    popup::addText(*this, "使う！！", kUseCaptionSize, GameManager::btnFontColor(), useMenu_->position());

    startHidden();
    return true;
}

void ItemLayer::observerOpenItem() {
    hideAdsUnderDialog();
    showCount(SaveKeys::items().get());
    // A close still playing out from an earlier visit must not end this one.
    stopAllActions();
    showDialog();
}

void ItemLayer::showCount(std::int64_t count) {
    hasItem_ = count >= 1;
    char text[32];
    std::snprintf(text, sizeof text, "%lld 個", static_cast<long long>(count));
    countLabel_->setText(text);
}

void ItemLayer::menuCallBack(engine::Button& sender) {
    SoundManager::playButton();
    switch (sender.tag()) {
        case kUseTag:
            useItem();
            break;
        case kCloseTag:
            closeDialog();
            break;
        default:
            break;
    }
}

void ItemLayer::useItem() {
    if (!hasItem_) return;
    // The count may have dropped since the dialog opened: a bonus stage is
    // only bought with an item that is still there.
    const int count = SaveKeys::items().get();
    if (count < 1) {
        showCount(count);
        return;
    }
    SaveKeys::items().set(std::max(count - 1, 0));
    SaveKeys::bonusEarned().set(true);
    SaveKeys::flush();
    closeDialog();
}
