// The bonus stage: its layout, the banners in and out, the 30-second play
// with its countdown, feeding while the bar is not full, and the one end.
#include "scenes/BonusScene.h"

#include "app/Events.h"
#include "scenes/BackgroundLayer.h"
#include "creature/CharacterLayer.h"
#include "creature/FeedFood.h"
#include "creature/FoodLayer.h"
#include "app/GameManager.h"
#include "save/SaveKeys.h"
#include "app/SoundManager.h"
#include "platform/GameLauncher.h"

#include "engine/actions/Actions.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/events/EventBus.h"
#include "engine/render/FrameCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Stage.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>

namespace {

constexpr int kBackgroundZ = 0;
constexpr int kFoodZ = 1;
constexpr int kCharacterZ = 2;
constexpr int kExpZ = 3;
constexpr int kCountdownZ = 4;

constexpr engine::Color3 kBlack{0, 0, 0};
constexpr float kBarX = 80;
constexpr float kBarFromTop = 90;
constexpr float kExpTextFromTop = 142;
constexpr float kExpTextSize = 22;
constexpr float kCountFrameX = 150;
constexpr float kCountFromTop = 210;
constexpr float kTensX = 155;
constexpr float kOnesX = 185;

// Each banner glides to the centre, rests, and glides off the other side.
constexpr float kBannerGlideSeconds = 2.0f;
constexpr float kBannerRestSeconds = 0.5f;

constexpr const char* kBonusEntry = "Bonus";

engine::Point leftOfScreen() { return {-GameManager::center().x, GameManager::center().y}; }
engine::Point rightOfScreen() { return {GameManager::width() + GameManager::center().x, GameManager::center().y}; }

engine::ActionPtr bannerCrossing(engine::Point exit, std::function<void()> then) {
    return engine::sequence(engine::moveTo(kBannerGlideSeconds, GameManager::center()),
                            engine::delay(kBannerRestSeconds), engine::moveTo(kBannerGlideSeconds, exit),
                            engine::callback(std::move(then)));
}

}  // namespace

std::unique_ptr<engine::Scene> BonusScene::createScene() {
    auto layer = create();
    if (!layer) return nullptr;
    return engine::Scene::wrapping(std::move(layer));
}

std::unique_ptr<BonusScene> BonusScene::create() {
    auto layer = std::unique_ptr<BonusScene>(new BonusScene());
    if (!layer->init()) return nullptr;
    return layer;
}

engine::UnixTime BonusScene::lastBonusTime() {
    const engine::UnixTime now = GameManager::now();
    const engine::UnixTime last = SaveKeys::lastBonusStart().get();
    if (last <= now) return last;
    SaveKeys::lastBonusStart().set(now);
    SaveKeys::flush();
    return now;
}

bool BonusScene::init() {
    form_ = SaveKeys::form().get();
    storys_ = GameManager::loadList(GameManager::kStoryListFormat);
    goal_ = static_cast<int>(storys_[std::to_string(form_)]["Exp"].asInt());
    if (goal_ <= 0) engine::logOnce("Lists/Storys.plist has no goal for form " + std::to_string(form_));
    const engine::Value& bonus = storys_[kBonusEntry];

    background_ = addChild(BackgroundLayer::create(), kBackgroundZ);
    if (background_) background_->changeBackground(bonus["Background"].asString());

    foodContainer_ = addChild(std::make_unique<engine::Layer>(), kFoodZ);
    for (int i = 0; i < kFoodCount; ++i) {
        FoodLayer* piece = foodContainer_->addChild(FoodLayer::create(), 0, kFoodTag + i);
        if (piece) piece->active(i, true);
    }
    character_ = addChild(CharacterLayer::create(), kCharacterZ);
    if (!background_ || !character_) {
        engine::logLine("BonusScene: a layer of the bonus stage could not be built");
        return false;
    }
    character_->active(true);

    buildExperienceDisplay();
    buildCountdown();
    buildBanners();
    listen(Events::endBonusPrey, [this](const engine::Event&) { observerEndBonusPrey(); });

    updateExp();
    updateAd();
    // The full time waits in the frame while the start banner crosses, so
    // the box is never empty.
    showCountdown(kPlaySeconds);
    return true;
}

void BonusScene::buildExperienceDisplay() {
    const engine::Point barPosition{kBarX, GameManager::height() - kBarFromTop};
    auto bar = std::make_unique<engine::ProgressBar>(engine::Engine::current().frames().frame("main_ui_EXP_2.png"),
                                                     engine::BarDirection::bottomToTop);
    bar->setPosition(barPosition);
    expBar_ = addChild(std::move(bar), kExpZ);

    auto frame = engine::Sprite::fromFrameName("main_ui_EXP.png");
    frame->setPosition(barPosition);
    addChild(std::move(frame), kExpZ);

    auto label = std::make_unique<engine::Label>("", GameManager::font(), kExpTextSize);
    label->setTextColor(kBlack);
    label->setPosition(kBarX, GameManager::height() - kExpTextFromTop);
    expLabel_ = addChild(std::move(label), kExpZ);
}

void BonusScene::buildCountdown() {
    const float y = GameManager::height() - kCountFromTop;
    auto frame = engine::Sprite::fromFrameName("bonus_count_frame.png");
    frame->setPosition(kCountFrameX, y);
    addChild(std::move(frame), kCountdownZ);

    for (auto [x, tag] : {std::pair{kTensX, kTensDigitTag}, std::pair{kOnesX, kOnesDigitTag}}) {
        for (int digit = 0; digit < 10; ++digit) {
            char name[32];
            std::snprintf(name, sizeof name, "bonus_count_%d.png", digit);
            auto sprite = engine::Sprite::fromFrameName(name);
            sprite->setPosition(x, y);
            sprite->setVisible(false);
            addChild(std::move(sprite), kCountdownZ, tag + digit);
        }
    }
}

void BonusScene::buildBanners() {
    auto start = engine::Sprite::fromFrameName("bonus_start.png");
    start->setPosition(leftOfScreen());
    startBanner_ = addChild(std::move(start), kCountdownZ);

    auto end = engine::Sprite::fromFrameName("bonus_end.png");
    end->setPosition(rightOfScreen());
    endBanner_ = addChild(std::move(end), kCountdownZ);
}

FoodLayer* BonusScene::food(int index) const {
    return dynamic_cast<FoodLayer*>(foodContainer_->childByTag(kFoodTag + index));
}

void BonusScene::onEnterTransitionDidFinish() {
    engine::Layer::onEnterTransitionDidFinish();
    // Entering again (a scene pushed above and popped) must not restart play.
    if (endTime_ != 0 || startBanner_->runningActionCount() > 0) return;
    startBanner_->run(bannerCrossing(rightOfScreen(), [this] { actionStart(); }));
}

void BonusScene::actionStart() {
    const engine::UnixTime now = GameManager::now();
    endTime_ = now + kPlaySeconds;
    SaveKeys::lastBonusStart().set(now);
    SaveKeys::flush();
    startUpdate();
    SoundManager::playMusic(storys_[kBonusEntry]["Bgm"].asString());
    engine::TouchHandlers handlers;
    handlers.began = [this](const engine::Touch& touch) { return onTouchBegan(touch); };
    touchListener_ = addTouchListener(std::move(handlers), engine::TouchPriority::sceneGraph());
}

void BonusScene::update(float dt) {
    (void)dt;
    updateAd();
    updateExp();
    const engine::UnixTime now = GameManager::now();
    // The end time is on the wall clock: a clock set back during play would
    // stretch the stage by the whole jump, with nothing left to eat.
    if (endTime_ - now > kPlaySeconds) endTime_ = now + kPlaySeconds;
    const engine::UnixTime remaining = endTime_ - now;
    if (remaining <= 0) actionEnd();
    // Resumed after the end time, the display shows 00, never a negative digit.
    showCountdown(std::clamp<engine::UnixTime>(remaining, 0, kPlaySeconds));
}

void BonusScene::showCountdown(engine::UnixTime remaining) {
    const int tens = static_cast<int>(remaining / 10);
    const int ones = static_cast<int>(remaining % 10);
    for (int digit = 0; digit < 10; ++digit) {
        if (engine::Node* node = childByTag(kTensDigitTag + digit)) node->setVisible(digit == tens);
        if (engine::Node* node = childByTag(kOnesDigitTag + digit)) node->setVisible(digit == ones);
    }
}

double BonusScene::experience() const { return SaveKeys::experience().get(); }

void BonusScene::updateExp() {
    double e = experience();
    if (e > goal_) e = goal_;
    char text[48];
    std::snprintf(text, sizeof text, "%d/%d", static_cast<int>(e), goal_);
    expLabel_->setText(text);
    expBar_->setPercentage(goal_ > 0 ? static_cast<float>(e / goal_ * 100.0) : 100.0f);
}

void BonusScene::updateAd() {
    GameLauncher::adIcon(true);
    GameLauncher::adMenuIcon(false);
    GameLauncher::adBanner(true);
    GameLauncher::adNativeBanner(false);
    GameLauncher::adWall1(false);
    GameLauncher::adWall2(false);
    GameLauncher::adWall3(false);
}

bool BonusScene::feedFromKey(FoodLayer& food) {
    if (!touchListener_ || experience() >= goal_) return false;
    return feedFood(food, *character_, [this] { return storys_[kBonusEntry]["Small"].asFloat(); });
}

bool BonusScene::onTouchBegan(const engine::Touch& touch) {
    if (experience() >= goal_) return false;
    feedFirstFoodAt(touch.location, *foodContainer_, kFoodTag, kFoodCount, *character_,
                    [this] { return storys_[kBonusEntry]["Small"].asFloat(); });
    return false;
}

void BonusScene::observerEndBonusPrey() {
    if (experience() >= goal_) actionEnd();
}

void BonusScene::actionEnd() {
    if (ended_) return;
    ended_ = true;
    stopUpdate();
    SoundManager::stopMusic();
    if (touchListener_) {
        removeTouchListener(*touchListener_);
        touchListener_.reset();
    }
    endBanner_->run(bannerCrossing(leftOfScreen(), [this] { actionClose(); }));
}

void BonusScene::actionClose() {
    engine::Engine::current().events().post(Events::endBonus);
    engine::Engine::current().stage().popScene();
}
