// The bonus stage: its layout, the banners in and out, the 30-second play
// with its countdown, feeding while the bar is not full, and the one end.
#include "scenes/BonusScene.h"

#include "app/Events.h"
#include "scenes/BackgroundLayer.h"
#include "creature/CharacterLayer.h"
#include "creature/FeedFood.h"
#include "creature/FoodLayer.h"
#include "app/GameManager.h"
#include "app/SoundManager.h"
#include "platform/GameLauncher.h"
#include "play/Progress.h"
#include "play/ShareWindow.h"
#include "scenes/CountdownDigits.h"
#include "scenes/ExperienceBar.h"

#include "engine/actions/Actions.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/events/EventBus.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Stage.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>

namespace {

// The stage is built whole in init and then runs as a chain: the finished scene transition sends
// the start banner across, the banner's callback starts play, frame updates and feeding carry it,
// and the end banner's callback closes the scene. Play can stop from the clock in update or from
// the end-of-eating event, and both meet in actionEnd. endTime_ and touchListener_ are unset until
// play begins; the listener is dropped again when play ends, while endTime_ stays set.
constexpr int kBackgroundZ = 0;
constexpr int kFoodZ = 1;
constexpr int kCharacterZ = 2;
constexpr int kExpZ = 3;
constexpr int kCountdownZ = 4;

constexpr float kCountFrameX = 150;
constexpr float kCountFromTop = 210;
constexpr float kTensX = 155;
constexpr float kOnesX = 185;

// Each banner glides to the centre, rests, and glides off the other side.
constexpr float kBannerGlideSeconds = 2.0f;
constexpr float kBannerRestSeconds = 0.5f;

constexpr const char* kBonusEntry = "Bonus";

// With a width of 640 and the centre at 320, the two waiting points lie at x = -320 and x = 960,
// half a screen beyond either edge.
engine::Point leftOfScreen() { return {-GameManager::center().x, GameManager::center().y}; }
engine::Point rightOfScreen() { return {GameManager::width() + GameManager::center().x, GameManager::center().y}; }

// A crossing lasts 2 + 0.5 + 2 = 4.5 seconds, and `then` runs after the banner has reached `exit`.
// The glide starts from wherever the sprite stands, so buildBanners must have parked it on the
// opposite side.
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

bool BonusScene::init() {
    form_ = Progress::form();
    storys_ = GameManager::loadList(GameManager::kStoryListFormat);
    goal_ = static_cast<int>(storys_[std::to_string(form_)]["Exp"].asInt());
    // A form without a goal is logged, but the stage is still built.
    if (goal_ <= 0)
        engine::logOnce(GameManager::listName(GameManager::kStoryListFormat) + " has no goal for form " +
                        std::to_string(form_));
    const engine::Value& bonus = storys_[kBonusEntry];

    background_ = addChild(BackgroundLayer::create(), kBackgroundZ);
    if (background_) background_->changeBackground(bonus["Background"].asString());

    foodContainer_ = addChild(std::make_unique<engine::Layer>(), kFoodZ);
    for (int i = 0; i < kFoodCount; ++i) {
        // The pieces carry the tags 1000 to 1005; food() and the touch handler look them up by
        // these, so tag and index must stay in step.
        FoodLayer* piece = foodContainer_->addChild(FoodLayer::create(), 0, kFoodTag + i);
        if (piece) piece->active(i, true);
    }
    character_ = addChild(CharacterLayer::create(), kCharacterZ);
    // Tested before character_ is first used. A false here makes create and then createScene
    // return null, so the caller gets no half-built stage.
    if (!background_ || !character_) {
        engine::logLine("BonusScene: a layer of the bonus stage could not be built");
        return false;
    }
    character_->active(true);

    buildExperienceDisplay();
    buildCountdown();
    buildBanners();
    listen(Events::endBonusPrey, [this](const engine::Event&) { observerEndBonusPrey(); });

    // Needs the bar from buildExperienceDisplay. Frame updates start only in actionStart, so
    // without this call the bar would not be filled in while the start banner crosses.
    updateExp();
    updateAd();
    // The full time waits in the frame while the start banner crosses, so
    // the box is never empty.
    countdown_->show(kPlaySeconds);
    return true;
}

void BonusScene::buildExperienceDisplay() {
    experienceBar_ = addChild(ExperienceBar::create(ExperienceBar::bonusStage()), kExpZ);
}

void BonusScene::buildCountdown() {
    // Measured down from the top edge: a height of 960 gives y = 750, shared by the frame and both
    // digit places.
    const float y = GameManager::height() - kCountFromTop;
    auto frame = engine::Sprite::fromFrameName("bonus_count_frame.png");
    frame->setPosition(kCountFrameX, y);
    addChild(std::move(frame), kCountdownZ);
    countdown_ =
        addChild(CountdownDigits::create({kTensX, y}, {kOnesX, y}, kTensDigitTag, kOnesDigitTag), kCountdownZ);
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
    if (endTime_ != engine::UnixTime{} || startBanner_->runningActionCount() > 0) return;
    // The check above needs both halves: endTime_ is set only when this crossing is over, so for
    // the 4.5 seconds before that the running action is the sole sign that the stage has begun.
    startBanner_->run(bannerCrossing(rightOfScreen(), [this] { actionStart(); }));
}

void BonusScene::actionStart() {
    const engine::UnixTime now = GameManager::now();
    // Set before startUpdate, because update measures the remaining time against it.
    endTime_ = now + kPlaySeconds;
    ShareWindow::bonusStageBegan(now);
    startUpdate();
    SoundManager::playMusic(storys_[kBonusEntry]["Bgm"].asString());
    engine::TouchHandlers handlers;
    handlers.began = [this](const engine::Touch& touch) { return onTouchBegan(touch); };
    // The stored listener also serves as the mark of play under way, which isPlaying and
    // feedFromKey read.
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
    // With 12 seconds left and the clock set back an hour, the difference would be 3612 seconds;
    // the line above cuts it to 30. A clock set forward simply ends the stage sooner.
    const engine::Seconds remaining = endTime_ - now;
    // There is no return after this call: actionEnd stops the updates, so the digits have to reach
    // 00 in this same pass.
    if (remaining <= engine::Seconds{0}) actionEnd();
    // Resumed after the end time, the display shows 00, never a negative digit.
    countdown_->show(std::clamp(remaining, engine::Seconds{0}, kPlaySeconds));
}

void BonusScene::updateExp() { experienceBar_->show(Progress::experience(), goal_); }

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
    // Keys do not come through the touch listener, so its presence is tested here; this refuses
    // feeding while either banner crosses.
    if (!touchListener_ || Progress::isEvolutionDue(goal_)) return false;
    return feedFood(food, *character_, [this] { return storys_[kBonusEntry]["Small"].asFloat(); });
}

bool BonusScene::onTouchBegan(const engine::Touch& touch) {
    if (Progress::isEvolutionDue(goal_)) return false;
    feedFirstFoodAt(touch.location, *foodContainer_, kFoodTag, kFoodCount, *character_,
                    [this] { return storys_[kBonusEntry]["Small"].asFloat(); });
    return false;
}

void BonusScene::observerEndBonusPrey() {
    // Once the bar is full both feeding paths refuse, and the stage ends here when the eating is
    // reported over, unless the time runs out first.
    if (Progress::isEvolutionDue(goal_)) actionEnd();
}

void BonusScene::actionEnd() {
    // The clock and the eating event can both ask for the end. Without this flag a second request
    // would run the end banner's actions again and pop a second scene.
    if (ended_) return;
    ended_ = true;
    stopUpdate();
    SoundManager::stopMusic();
    // Removed before the end banner sets off, so no food can be fed during its crossing.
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
