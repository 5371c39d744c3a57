// The review prompt: a card with the creature asking for a review and two
// buttons, "review" (opens the store page, thanks once with an item) and
// "later".
#include "dialogs/ReviewLayer.h"

#include "app/GameWords.h"
#include "app/Events.h"
#include "dialogs/parts/DialogAds.h"
#include "app/GameManager.h"
#include "dialogs/parts/DialogParts.h"
#include "save/SaveKeys.h"
#include "app/SoundManager.h"
#include "platform/GameLauncher.h"
#include "platform/StorePage.h"
#include "play/EarnedBonus.h"

#include "engine/app/Engine.h"
#include "engine/events/EventBus.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"

#include <string>
#include <variant>

namespace {
constexpr engine::Point kSpeakerOffset{-210, 150};
constexpr float kSpeakerScale = 0.7f;
constexpr float kBubbleFontSize = 24;
constexpr engine::Size kBubbleBox{354, 300};
constexpr float kFirstButtonBelowCentre = 130;
constexpr float kButtonSpacing = 120;
constexpr float kCaptionSize = 35;
}  // namespace

ReviewLayer::ReviewLayer() : DialogLayer(Events::closeReview) {}

std::unique_ptr<ReviewLayer> ReviewLayer::create() {
    auto layer = std::unique_ptr<ReviewLayer>(new ReviewLayer());
    if (!layer->init()) return nullptr;
    return layer;
}

bool ReviewLayer::init() {
    listen(Events::openReview, [this](const engine::Event& event) { observerOpenReview(event); });
    const engine::Value words = GameManager::loadList(GameManager::kWordListFormat);

    parts::addCard(*this, "popup_m.png");
    parts::addSpeaker(*this, kSpeakerOffset, kSpeakerScale);
    bubbleText_ = parts::addBubble(*this, GameWords::text(words, "review"), kBubbleFontSize, kBubbleBox);

    auto onButton = [this](engine::Button& sender) { menuCallBack(sender); };
    struct Row {
        int buttonTag;
        int menuTag;
        const char* caption;
        engine::Menu** menu;
    };
    const Row rows[] = {{kReviewTag, kReviewMenuTag, "review_btn", &reviewMenu_},
                        {kLaterTag, kLaterMenuTag, "review_btn2", &laterMenu_}};
    float y = -kFirstButtonBelowCentre;
    for (const Row& row : rows) {
        *row.menu =
            parts::addButtonMenu(*this, engine::ImageButton::fromFrames("btn_l_on.png", "btn_l_off.png", onButton),
                                 row.buttonTag, parts::fromCentre({0, y}), row.menuTag);
        addMenu(*row.menu);
        parts::addText(*this, GameWords::text(words, row.caption), kCaptionSize, GameManager::btnFontColor(),
                       (*row.menu)->position());
        y -= kButtonSpacing;
    }

    startHidden();
    startUpdate();
    return true;
}

void ReviewLayer::observerOpenReview(const engine::Event& event) {
    // Only the story, book and news arm the reward, with the text "1"; an
    // opening without it (or with anything else) asks without thanks.
    rewardEnabled_ = std::holds_alternative<std::string>(event.payload()) && event.stringValue() == "1";
    // A close still playing out from an earlier visit must not end this one.
    stopAllActions();
    showDialog();
}

void ReviewLayer::menuCallBack(engine::Button& sender) {
    SoundManager::playButton();
    if (sender.tag() == kReviewTag) {
        grantThanks();
        GameLauncher::launchUrl(storepage::address().c_str());
    }
    SaveKeys::reviewOwed().set(false);
    SaveKeys::flush();
    closeDialog();
}

void ReviewLayer::grantThanks() {
    if (!rewardEnabled_ || SaveKeys::reviewRewardGiven().get()) return;
    EarnedBonus::giveItem();
    SaveKeys::reviewRewardGiven().set(true);
    SaveKeys::flush();
}

void ReviewLayer::update(float dt) {
    (void)dt;
    if (isVisible()) hideAdsUnderDialog();
}
