// The main scene's per-frame work: the awakening cycle, the share window, the
// experience display with the charges' countdown, and on each idle frame the
// first due case of story, evolution, bonus stage and ad dialog.
#include "scenes/GameScene.h"

#include "dialogs/AdLayer.h"
#include "scenes/BackgroundLayer.h"
#include "scenes/BonusScene.h"
#include "creature/CharacterLayer.h"
#include "play/IdleDecision.h"
#include "app/GameManager.h"
#include "app/GameWords.h"
#include "scenes/NativeAdCard.h"
#include "play/EarnedBonus.h"
#include "play/Progress.h"
#include "save/SaveKeys.h"
#include "scenes/CountdownDigits.h"
#include "scenes/ExperienceBar.h"
#include "app/SoundManager.h"
#include "dialogs/StoryLayer.h"
#include "platform/ads/AdManager.h"
#include "platform/GameLauncher.h"

#include "engine/actions/Actions.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Stage.h"

#include <cstdint>
#include <cstdio>
#include <utility>

namespace {
// Advances the main scene once per frame, beginning when its entry transition has finished. Every
// frame refreshes the awakening, the share window, the experience display and the reminder, even
// under a dialog. Only while busy_ is false does it go on to ask IdleDecision for the next event.
// Starting one sets busy_ and locks the commands, and the handlers of the closing dialogs undo
// both. The bonus stage also stops the updates, which start again when the scene is next entered.
constexpr float kBonusFadeSeconds = 2.5f;
constexpr engine::Color3 kWhite{255, 255, 255};
constexpr float kFlashFadeInSeconds = 1.5f;
constexpr float kFlashHoldSeconds = 5.0f;
constexpr std::uint8_t kButtonReadyOpacity = 255;
constexpr std::uint8_t kButtonWaitingOpacity = 100;
}  // namespace

// This can run more than once for the same scene, so interstitialPending_ limits the start
// interstitial to the first entry. Touches on food work only from here on, since init adds no
// touch listener.
void GameScene::onEnterTransitionDidFinish() {
    engine::Layer::onEnterTransitionDidFinish();
    startUpdate();
    menuEnabledTrue();
    checkCqServer();
    if (interstitialPending_) {
        GameLauncher::adStartInter();
        interstitialPending_ = false;
    }
}

void GameScene::update(float dt) {
    awakening_.addFrameTime(dt);
    // Comes before updateExp(), which picks the bar's frame by whether the creature is awake.
    updateAwakening();
    updateShare();
    updateExp();
    updateNotificationStart(false);
    if (busy_) return;

    GameLauncher::adIcon(true);
    GameLauncher::adMenuIcon(false);
    GameLauncher::adBanner(true);
    GameLauncher::adNativeBanner(true);

    // The values are given by position, so their order must match the fields of Inputs.
    const IdleDecision::Inputs idle{Progress::isStoryShown(form_), evolutionPending_, EarnedBonus::isEarned(),
                                    adCounter_, SaveKeys::serverCheck().get()};
    switch (IdleDecision::decide(idle)) {
        case IdleDecision::Case::none:
            break;
        case IdleDecision::Case::story:
            // Marked before the dialog opens, so the same story is not chosen again once it
            // closes.
            Progress::markStoryShown(form_);
            busy_ = true;
            menuEnabledFalse();
            dialog<StoryLayer>()->open(form_);
            break;
        case IdleDecision::Case::evolution:
            // Cleared at the start so that this evolution is not begun twice; the end handlers
            // work it out anew from the experience.
            evolutionPending_ = false;
            SoundManager::stopMusic();
            busy_ = true;
            menuEnabledFalse();
            // Only the foods vanish now. The creature stays visible for its own animation and is
            // hidden by observerEndEvolution().
            foodContainer_->setVisible(false);
            character_->evolution();
            if (forms::isFinal(form_)) {
                // The fade of no duration makes the flash transparent before it is shown, as an
                // earlier run leaves it opaque. It then takes 1.5 seconds to appear and is hidden
                // after 5 more.
                flash_->run(engine::sequence(engine::fadeOut(0), engine::show(), engine::fadeIn(kFlashFadeInSeconds),
                                             engine::delay(kFlashHoldSeconds), engine::hide()));
            }
            break;
        case IdleDecision::Case::bonusStage:
            startBonusStage();
            break;
        case IdleDecision::Case::adDialog:
            adCounter_ = 0;
            busy_ = true;
            menuEnabledFalse();
            dialog<AdLayer>()->open();
            break;
    }
}

// The stage is built before the bonus is taken, so a failed build costs the player nothing. The
// scene then stays idle and may try again on the next frame, hence the message logged only once.
void GameScene::startBonusStage() {
    auto bonus = BonusScene::createScene();
    if (!bonus) {
        engine::logOnce("GameScene: the bonus stage could not be built");
        return;
    }
    EarnedBonus::take();
    stopUpdate();
    SoundManager::stopMusic();
    busy_ = true;
    menuEnabledFalse();
    engine::Engine::current().stage().pushScene(std::move(bonus), engine::Fade{kBonusFadeSeconds, kWhite});
}

void GameScene::updateAwakening() { awakening_.update(); }

void GameScene::updateShare() {
    // One reading of the clock serves all three questions, so they cannot disagree within a frame.
    const engine::UnixTime now = GameManager::now();
    // The digits keep what they last showed on the frame the window opens;
    // from the next frame on they count down.
    if (shareWindow_.update(now) == ShareWindow::Step::countingDown)
        shareCountdown_->show(shareWindow_.remaining(now));
    shareContainer_->setVisible(shareWindow_.isOfferShown(now));
}

void GameScene::updateExp() {
    const engine::UnixTime now = GameManager::now();
    experienceBar_->showAwake(awakening_.isAwake());
    experienceBar_->show(Progress::experience(), getMaxExp());
    showCharges(Charges::look(now));
}

void GameScene::showCharges(const Charges::State& charges) {
    // With two charges ready, marks 0 and 1 show and mark 2 is hidden.
    for (int i = 0; i < kChargeCount; ++i)
        if (engine::Node* mark = childByTag(kChargeMarkTag + i)) mark->setVisible(i < charges.ready);
    // The button is only dimmed, not disabled: menuCallBack() still receives the press and checks
    // this flag.
    chargeReady_ = charges.ready > 0;
    expBigButton_->setOpacity(chargeReady_ ? kButtonReadyOpacity : kButtonWaitingOpacity);

    if (!charges.countdown) {
        recoveryLabel_->setVisible(false);
        recoveryPlate_->setVisible(false);
        return;
    }
    // 125 seconds read "02:05". Minutes are not carried into hours, so 3600 seconds read "60:00".
    const std::int64_t seconds = charges.countdown->count();
    char clock[32];
    std::snprintf(clock, sizeof clock, "%02d:%02d", static_cast<int>(seconds / 60), static_cast<int>(seconds % 60));
    recoveryLabel_->setText(GameWords::filled(recoveryText_, clock));
    recoveryLabel_->setVisible(true);
    recoveryPlate_->setVisible(true);
}

int GameScene::getMaxExp() const { return static_cast<int>(formEntry()["Exp"].asInt()); }

// Compares against the goal of form_, so a stale form_ would give the answer for the previous
// form.
bool GameScene::isEvolution() const { return Progress::isEvolutionDue(getMaxExp()); }

void GameScene::updateBackgroundAndBgm() {
    const engine::Value& entry = formEntry();
    background_->changeBackground(entry["Background"].asString());
    SoundManager::playMusic(entry["Bgm"].asString());
}

void GameScene::updateNativeAd(float dt) {
    (void)dt;
    AdManager::getInstance().updateNativeAd();
    // Where no network fills the frame, its card moves on to the next tip.
    if (adCard_) adCard_->showNextTip();
}
