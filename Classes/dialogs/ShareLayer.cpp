// The share dialog: the creature invites a share from its speech bubble; the
// row of share buttons depends on how long ago the last bonus stage began.
#include "dialogs/ShareLayer.h"

#include "app/GameWords.h"
#include "app/Events.h"
#include "dialogs/parts/DialogAds.h"
#include "app/GameManager.h"
#include "dialogs/parts/DialogParts.h"
#include "app/SoundManager.h"
#include "platform/GameLauncher.h"
#include "play/EarnedBonus.h"
#include "play/Progress.h"
#include "play/ShareWindow.h"

#include "engine/app/Engine.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"

#include <cstdio>
#include <string>

namespace {
constexpr engine::Point kSpeakerOffset{-200, 150};
constexpr float kSpeakerScale = 0.8f;
constexpr float kBubbleFontSize = 30;
constexpr engine::Size kBubbleBox{350, 200};
constexpr engine::Point kCloseOffset{270, 305};
constexpr engine::Point kBottomTextOffset{0, -270};
constexpr float kBottomTextSize = 25;
constexpr engine::Point kRowOffset{0, -130};
constexpr float kRowSpacing = 30;

std::unique_ptr<engine::ImageButton> shareButton(const char* service, engine::Button::Handler handler) {
    // The fixed parts take 9 characters and the terminator one, which leaves 22 for the service:
    // "LINE" gives "pb_s_LINE.png". snprintf cuts a longer name short instead of writing past the
    // array.
    char frame[32];
    std::snprintf(frame, sizeof frame, "pb_s_%s.png", service);
    return parts::tintedButton(frame, std::move(handler));
}
}  // namespace

ShareLayer::ShareLayer() : DialogLayer(Events::closeShare) {}

std::unique_ptr<ShareLayer> ShareLayer::create() {
    auto layer = std::unique_ptr<ShareLayer>(new ShareLayer());
    if (!layer->init()) return nullptr;
    return layer;
}

bool ShareLayer::init() {
    const engine::Value words = GameManager::loadList(GameManager::kWordListFormat);
    auto onButton = [this](engine::Button& sender) { menuCallBack(sender); };

    parts::addCard(*this, "popup_m.png");
    parts::addSpeaker(*this, kSpeakerOffset, kSpeakerScale);
    parts::addBubble(*this, GameWords::text(words, "Share"), kBubbleFontSize, kBubbleBox);
    closeMenu_ = parts::addButtonMenu(*this, "pb_close.png", kCloseTag, parts::fromCentre(kCloseOffset), onButton);
    addMenu(closeMenu_);
    parts::addText(*this, GameWords::text(words, "ShareButtom"), kBottomTextSize, GameManager::fontColor(),
                   parts::fromCentre(kBottomTextOffset));

    // Both rows are built on the same spot and open() shows exactly one of them. The Twitter
    // button may carry the same tag in each, since the handler treats both alike.
    rowA_ = addChild(std::make_unique<engine::Menu>());
    rowA_->setPosition(parts::fromCentre(kRowOffset));
    if (GameLauncher::isLine()) rowA_->addChild(shareButton("LINE", onButton), 0, kLineTag);
    rowA_->addChild(shareButton("twitter", onButton), 0, kTwitterTag);
    // Aligning comes after the buttons are added, because it arranges the children the menu holds
    // at that moment. Without LINE the row holds Twitter alone.
    rowA_->alignHorizontally(kRowSpacing);
    addMenu(rowA_);

    rowB_ = addChild(std::make_unique<engine::Menu>());
    rowB_->setPosition(parts::fromCentre(kRowOffset));
    rowB_->addChild(shareButton("twitter", onButton), 0, kTwitterTag);
    addMenu(rowB_);

    startHidden();
    startUpdate();
    return true;
}

void ShareLayer::open() {
    // Strictly more than 900 s since the last bonus stage began.
    const bool lineOffered = ShareWindow::isLineOffered(GameManager::now());
    // The row is chosen once per opening: if the 900 s run out while the dialog is up, row B stays
    // until open() is called again.
    rowA_->setVisible(lineOffered);
    rowB_->setVisible(!lineOffered);
    // A close still playing out from an earlier visit must not end this one.
    stopAllActions();
    showDialog();
}

void ShareLayer::menuCallBack(engine::Button& sender) {
    SoundManager::playButton();
    switch (sender.tag()) {
        case kCloseTag:
            closeDialog();
            break;
        case kLineTag:
            shareOnLine();
            break;
        case kTwitterTag:
            shareOnTwitter();
            break;
        default:
            break;
    }
}

void ShareLayer::shareOnLine() {
    const std::string text = GameWords::text("Line");
    // The bonus is earned before LINE is called and does not wait for any result, so what the
    // player then does in LINE makes no difference to it.
    EarnedBonus::earn();
    GameLauncher::line(text.c_str());
}

// There is no earn() call here, unlike in shareOnLine(): starting the share alone earns nothing.
void ShareLayer::shareOnTwitter() {
    const std::string text = GameWords::text("Twitter") + "\n";
    const int form = Progress::form();
    // "OEDS" comes with the host's finished-share callback.
    GameLauncher::twitter(text.c_str(), true, form);
}

void ShareLayer::update(float dt) {
    (void)dt;
    // Updates are started in init() and go on while the dialog is hidden, so without this check
    // the ads would be kept away from the scene even with no dialog up. open() does not hide them
    // itself; it relies on this call, repeated as long as the layer is visible.
    if (isVisible()) hideAdsUnderDialog();
}
