// The item dialog: the item picture on a white panel, the count, a use button
// that spends one item for a bonus stage, and a close button.
#include "dialogs/ItemLayer.h"

#include "app/Events.h"
#include "dialogs/parts/DialogAds.h"
#include "app/GameManager.h"
#include "app/GameWords.h"
#include "dialogs/parts/DialogParts.h"
#include "play/EarnedBonus.h"
#include "app/SoundManager.h"

#include "engine/app/Engine.h"
#include "engine/events/EventBus.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"

#include <cstdint>

namespace {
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
constexpr std::uint8_t kGreyedCaptionOpacity = 190;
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

    parts::addCard(*this, "popup_m.png");
    parts::addPanel(*this, kPanelSize, kPanelLeft, kPanelBelowCentre);

    const engine::Value words = GameWords::load();
    countText_ = GameWords::text(words, "ItemCount");
    parts::addText(*this, GameWords::text(words, "ItemHint"), kHintSize, GameManager::menuFontColor(),
                   parts::fromCentre(kHintOffset));
    countLabel_ = parts::addText(*this, GameWords::filled(countText_, 0), kCountSize, GameManager::fontColor(),
                                 parts::fromCentre(kCountOffset));
    parts::addFrame(*this, "item.png", parts::fromCentre(kPictureOffset));

    closeMenu_ = parts::addButtonMenu(*this, "pb_close.png", kCloseTag, parts::fromCentre(kCloseOffset), onButton);
    addMenu(closeMenu_);
    useMenu_ = parts::addButtonMenu(*this, engine::ImageButton::fromFrames("btn_l_on.png", "btn_l_off.png", onButton),
                                    kUseTag, parts::fromCentre(kUseOffset));
    addMenu(useMenu_);
    // With no item the button looks greyed: its greyed picture lies over it
    // (a press still answers as before, with the button's sound alone).
    engine::Node* use = useMenu_->childByTag(kUseTag);
    auto greyed = engine::Sprite::fromFrameName("btn_l_disabled.png");
    greyed->setPosition({use->contentSize().width / 2, use->contentSize().height / 2});
    useGreyed_ = use->addChild(std::move(greyed), 1);
    useCaption_ = parts::addText(*this, GameWords::text(words, "ItemUse"), kUseCaptionSize,
                                 GameManager::btnFontColor(), useMenu_->position());

    startHidden();
    return true;
}

void ItemLayer::observerOpenItem() {
    hideAdsUnderDialog();
    showCount(EarnedBonus::items());
    // A close still playing out from an earlier visit must not end this one.
    stopAllActions();
    showDialog();
}

void ItemLayer::showCount(std::int64_t count) {
    hasItem_ = count >= 1;
    useGreyed_->setVisible(!hasItem_);
    useCaption_->setOpacity(hasItem_ ? 255 : kGreyedCaptionOpacity);
    countLabel_->setText(GameWords::filled(countText_, count));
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
    // The count may have dropped since the dialog opened: the dialog then
    // shows what is left and stays open.
    if (!EarnedBonus::spendItem()) {
        showCount(EarnedBonus::items());
        return;
    }
    closeDialog();
}
