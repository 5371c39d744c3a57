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
#include "save/SaveKeys.h"
#include "app/SoundManager.h"
#include "dialogs/StoryLayer.h"
#include "platform/ads/AdManager.h"
#include "platform/GameLauncher.h"

#include "engine/actions/Actions.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Stage.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {
constexpr float kBonusFadeSeconds = 2.5f;
constexpr engine::Color3 kWhite{255, 255, 255};
constexpr float kFlashFadeInSeconds = 1.5f;
constexpr float kFlashHoldSeconds = 5.0f;
constexpr std::uint8_t kButtonReadyOpacity = 255;
constexpr std::uint8_t kButtonWaitingOpacity = 100;
}  // namespace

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
    awakeningTimer_ += dt;
    updateAwakening();
    updateShare();
    updateExp();
    updateNotificationStart(false);
    if (busy_) return;

    GameLauncher::adIcon(true);
    GameLauncher::adMenuIcon(false);
    GameLauncher::adBanner(true);
    GameLauncher::adNativeBanner(true);

    const IdleDecision::Inputs idle{SaveKeys::storyShown(form_).get(), evolutionPending_,
                                    SaveKeys::bonusEarned().get(), adCounter_, SaveKeys::serverCheck().get()};
    switch (IdleDecision::decide(idle)) {
        case IdleDecision::Case::none:
            break;
        case IdleDecision::Case::story:
            SaveKeys::storyShown(form_).set(true);
            SaveKeys::flush();
            busy_ = true;
            menuEnabledFalse();
            dialog<StoryLayer>()->open(form_);
            break;
        case IdleDecision::Case::evolution:
            evolutionPending_ = false;
            SoundManager::stopMusic();
            busy_ = true;
            menuEnabledFalse();
            foodContainer_->setVisible(false);
            character_->evolution();
            if (form_ >= SaveKeys::kFirstFinalForm) {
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

void GameScene::startBonusStage() {
    auto bonus = BonusScene::createScene();
    if (!bonus) {
        engine::logOnce("GameScene: the bonus stage could not be built");
        return;
    }
    SaveKeys::bonusEarned().set(false);
    SaveKeys::flush();
    stopUpdate();
    SoundManager::stopMusic();
    busy_ = true;
    menuEnabledFalse();
    engine::Engine::current().stage().pushScene(std::move(bonus), engine::Fade{kBonusFadeSeconds, kWhite});
}

void GameScene::updateAwakening() {
    if (!awakening_ && awakeningTimer_ > kSleepSeconds) {
        awakeningTimer_ = 0;
        awakening_ = true;
    } else if (awakening_ && awakeningTimer_ > kAwakeSeconds) {
        awakeningTimer_ = 0;
        awakening_ = false;
    }
}

void GameScene::updateShare() {
    const engine::UnixTime now = GameManager::now();
    // A clock set back would otherwise hold the window open or shut for as
    // long as the jump.
    if (shareOpen_ && shareDeadline_ > now + kShareOpenSeconds) shareDeadline_ = now + kShareOpenSeconds;
    if (!shareOpen_ && shareDeadline_ > now + kShareClosedSeconds) shareDeadline_ = now + kShareClosedSeconds;

    if (!shareOpen_) {
        if (now >= shareDeadline_) {
            shareDeadline_ = now + kShareOpenSeconds;
            shareOpen_ = true;
        }
    } else if (now < shareDeadline_) {
        showCountdown(shareDeadline_ - now);
    } else {
        shareDeadline_ = now + kShareClosedSeconds;
        shareOpen_ = false;
    }

    shareContainer_->setVisible(shareOpen_ && BonusScene::lastBonusTime() + kShareAfterBonusSeconds < now);
}

void GameScene::showCountdown(engine::UnixTime remaining) {
    const int r = static_cast<int>(std::clamp<engine::UnixTime>(remaining, 0, kShareOpenSeconds));
    for (int digit = 0; digit < 10; ++digit) {
        if (engine::Node* tens = shareContainer_->childByTag(kTensDigitTag + digit)) tens->setVisible(digit == r / 10);
        if (engine::Node* units = shareContainer_->childByTag(kUnitsDigitTag + digit))
            units->setVisible(digit == r % 10);
    }
}

void GameScene::updateExp() {
    const engine::UnixTime now = GameManager::now();
    expFrame_->setVisible(!awakening_);
    awakeFrame_->setVisible(awakening_);

    const int max = getMaxExp();
    float e = SaveKeys::experience().get();
    if (e > static_cast<float>(max)) e = static_cast<float>(max);
    char text[48];
    std::snprintf(text, sizeof text, "%d/%d", static_cast<int>(e), max);
    expLabel_->setText(text);
    expBar_->setPercentage(max > 0 ? e / static_cast<float>(max) * 100.0f : 0.0f);

    clampChargeTimes(now);
    int ready = 0;
    std::optional<engine::UnixTime> smallest;
    for (int i = 0; i < kChargeCount; ++i) {
        const engine::UnixTime t = SaveKeys::chargeTime(i).get();
        if (t < now) {
            ++ready;
        } else if (!smallest || t - now < *smallest) {
            smallest = t - now;
        }
    }
    for (int i = 0; i < kChargeCount; ++i)
        if (engine::Node* mark = childByTag(kChargeMarkTag + i)) mark->setVisible(i < ready);
    chargeReady_ = ready > 0;
    expBigButton_->setOpacity(chargeReady_ ? kButtonReadyOpacity : kButtonWaitingOpacity);

    if (!smallest || *smallest < 1) {
        recoveryLabel_->setVisible(false);
        recoveryPlate_->setVisible(false);
    } else {
        char clock[32];
        std::snprintf(clock, sizeof clock, "%02d:%02d", static_cast<int>(*smallest / 60),
                      static_cast<int>(*smallest % 60));
        recoveryLabel_->setText(GameWords::filled(recoveryText_, clock));
        recoveryLabel_->setVisible(true);
        recoveryPlate_->setVisible(true);
    }
}

// After the clock was set back, pending recoveries may lie further ahead than
// the chain can reach. Each is pulled back no further than needed, keeping
// the hour between them: the k-th pending charge in recovery order is back by
// now + (k + 1) hours, and "QA2W" no later than the last of them.
void GameScene::clampChargeTimes(engine::UnixTime now) {
    std::vector<std::pair<engine::UnixTime, int>> pending;
    for (int i = 0; i < kChargeCount; ++i) {
        const engine::UnixTime t = SaveKeys::chargeTime(i).get();
        if (t >= now) pending.emplace_back(t, i);
    }
    std::sort(pending.begin(), pending.end());
    bool changed = false;
    for (std::size_t k = 0; k < pending.size(); ++k) {
        const engine::UnixTime latest = now + kChargeSeconds * static_cast<engine::UnixTime>(k + 1);
        if (pending[k].first > latest) {
            SaveKeys::chargeTime(pending[k].second).set(latest);
            changed = true;
        }
    }
    const engine::UnixTime latestChain = now + kChargeSeconds * static_cast<engine::UnixTime>(pending.size());
    if (SaveKeys::lastChargeRecovery().get() > latestChain) {
        SaveKeys::lastChargeRecovery().set(latestChain);
        changed = true;
    }
    if (changed) SaveKeys::flush();
}

int GameScene::getMaxExp() const { return static_cast<int>(formEntry()["Exp"].asInt()); }

bool GameScene::isEvolution() const {
    const float e = SaveKeys::experience().get();
    return static_cast<int>(e) >= getMaxExp();
}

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
