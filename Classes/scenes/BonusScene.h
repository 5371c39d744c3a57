// The bonus stage: a 30-second feeding game in a scene of its own, pushed
// above the main scene through a white fade. The creature wears its bonus
// costume among six bonus foods; every food eaten adds the bonus gain to the
// same experience "OUIK" the main game fills. The stage ends when the time is
// up or the bar is full, then posts "ENDBONUS" and pops its scene.
//
//   stage.pushScene(BonusScene::createScene(), engine::Fade{2.5f, {255, 255, 255}});
#pragma once

#include "engine/core/Time.h"
#include "engine/core/Value.h"
#include "engine/input/Touch.h"
#include "engine/scene/Scene.h"

#include <memory>
#include <optional>

namespace engine {
class Label;
class ProgressBar;
class Sprite;
}  // namespace engine

class BackgroundLayer;
class CharacterLayer;
class FoodLayer;

class BonusScene : public engine::Layer {
public:
    static constexpr engine::UnixTime kPlaySeconds = 30;
    static constexpr int kFoodTag = 1000;        // + food index 0..5
    static constexpr int kTensDigitTag = 2000;   // + digit
    static constexpr int kOnesDigitTag = 3000;   // + digit
    static constexpr int kFoodCount = 6;

    // A new scene holding a new stage; null when the stage cannot be built.
    static std::unique_ptr<engine::Scene> createScene();
    // Null when the stage cannot be built.
    static std::unique_ptr<BonusScene> create();
    // Enter on a highlighted food: fed as a touch on it would be.
    bool feedFromKey(FoodLayer& food);

    // When the last bonus stage began ("O344"), never later than now: a time
    // ahead of the clock (the clock was set back) is taken as now and saved,
    // so the share offer waits its 900 s at most.
    static engine::UnixTime lastBonusTime();

    // The start banner crosses the screen, then play begins.
    void onEnterTransitionDidFinish() override;
    void update(float dt) override;

    void actionStart();
    void actionEnd();
    void actionClose();
    void updateExp();
    void updateAd();
    void observerEndBonusPrey();

    // ---- state, for the tests and the tree dump ----
    int form() const { return form_; }
    int goal() const { return goal_; }
    engine::UnixTime endTime() const { return endTime_; }
    bool isPlaying() const { return touchListener_.has_value(); }
    bool hasEnded() const { return ended_; }
    engine::Layer* foodContainer() const { return foodContainer_; }
    FoodLayer* food(int index) const;
    CharacterLayer* character() const { return character_; }
    engine::ProgressBar* expBar() const { return expBar_; }
    engine::Label* expLabel() const { return expLabel_; }
    engine::Sprite* startBanner() const { return startBanner_; }
    engine::Sprite* endBanner() const { return endBanner_; }

private:
    BonusScene() = default;
    bool init();
    void buildExperienceDisplay();
    void buildCountdown();
    void buildBanners();
    // Feeding: the first visible food under the finger, while the bar is not full.
    bool onTouchBegan(const engine::Touch& touch);
    // Shows one tens and one ones digit for `remaining` seconds (0 to 30).
    void showCountdown(engine::UnixTime remaining);
    double experience() const;

    int form_ = 0;
    int goal_ = 0;
    engine::UnixTime endTime_ = 0;
    bool ended_ = false;
    std::optional<engine::TouchListenerId> touchListener_;
    engine::Value storys_;

    BackgroundLayer* background_ = nullptr;
    engine::Layer* foodContainer_ = nullptr;
    CharacterLayer* character_ = nullptr;
    engine::ProgressBar* expBar_ = nullptr;
    engine::Label* expLabel_ = nullptr;
    engine::Sprite* startBanner_ = nullptr;
    engine::Sprite* endBanner_ = nullptr;
};
