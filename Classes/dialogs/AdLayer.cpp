// The ad dialog's layout and its two buttons. Only the close button follows
// menuEnabled: the web button stays pressable whenever the dialog shows.
#include "dialogs/AdLayer.h"

#include "app/GameWords.h"
#include "app/Events.h"
#include "dialogs/parts/DialogAds.h"
#include "app/GameManager.h"
#include "dialogs/parts/DialogParts.h"
#include "app/SoundManager.h"
#include "dialogs/WebLayer.h"
#include "platform/GameLauncher.h"

#include "engine/core/Value.h"
#include "engine/scene/Menu.h"

namespace {
constexpr engine::Point kSpeakerOffset{-210, 150};
constexpr float kSpeakerScale = 0.7f;
constexpr engine::Point kBubbleOffset{80, 175};
constexpr float kBubbleFontSize = 25;
constexpr engine::Size kBubbleBox{360, 200};
// Measured from the screen centre with y pointing up, so the web button sits 220 points below the
// middle.
constexpr engine::Point kWebButtonOffset{0, -220};
constexpr engine::Point kCloseOffset{270, 345};
}  // namespace

AdLayer::AdLayer() : DialogLayer(Events::closeAd) {}

std::unique_ptr<AdLayer> AdLayer::create() {
    // The constructor is private, which std::make_unique cannot reach, hence the plain new handed
    // straight to a unique_ptr.
    auto layer = std::unique_ptr<AdLayer>(new AdLayer());
    if (!layer->init()) return nullptr;
    return layer;
}

bool AdLayer::init() {
    const engine::Value words = GameManager::loadList(GameManager::kWordListFormat);
    parts::addCard(*this, "popup_m.png");
    parts::addSpeaker(*this, kSpeakerOffset, kSpeakerScale);
    parts::addBubble(*this, GameWords::text(words, "Ad"), kBubbleFontSize, kBubbleBox, kBubbleOffset,
                     GameManager::fontColor());

    // One handler serves both buttons; menuCallBack tells them apart by tag, so kWebTag and
    // kCloseTag must stay different.
    auto onButton = [this](engine::Button& sender) { menuCallBack(sender); };
    webMenu_ =
        parts::addButtonMenu(*this, engine::ImageButton::fromFrames("menu_btn_6.png", "menu_btn_6.png", onButton),
                             kWebTag, parts::fromCentre(kWebButtonOffset));
    closeMenu_ = parts::addButtonMenu(*this, "pb_close.png", kCloseTag, parts::fromCentre(kCloseOffset), onButton);
    addMenu(closeMenu_);

    startHidden();
    startUpdate();
    return true;
}

void AdLayer::open() { showDialog(); }

void AdLayer::menuCallBack(engine::Button& sender) {
    SoundManager::playButton();
    if (sender.tag() == kWebTag) {
        // The page's tag doubles as the "already open" mark. Without this check each further press
        // would stack another page on the dialog, since the web button is not switched off while a
        // page shows.
        if (childByTag(kWebPageTag)) return;
        addChild(WebLayer::create(), 0, kWebPageTag);
    } else if (sender.tag() == kCloseTag) {
        closeDialog();
    }
}

// Both ad slots are driven by the current state on each frame rather than by open and close
// events. Whichever way the dialog or the web page goes away, the next update picks it up, so no
// closing path has to reset the icon itself.
void AdLayer::update(float dt) {
    (void)dt;
    if (isVisible()) hideAdsUnderDialog();
    // Sent on hidden frames too, because the false is what takes the icon down after closing. An
    // open page also forces false; once it is gone from the children, the icon follows the
    // dialog's visibility again.
    GameLauncher::adMenuIcon(childByTag(kWebPageTag) ? false : isVisible());
}
