// The bonus stage: a 30-second feeding game in a scene of its own, pushed
// above the main scene through a white fade. The creature wears its bonus
// costume among six bonus foods; every food eaten adds the bonus gain to the
// same experience the main game fills (Progress). The stage ends when the
// time is up or the bar is full, then posts "ENDBONUS" and pops its scene.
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
class Sprite;
}  // namespace engine

class BackgroundLayer;
class CharacterLayer;
class CountdownDigits;
class ExperienceBar;
class FoodLayer;

class BonusScene : public engine::Layer {
public:
    static constexpr engine::Seconds kPlaySeconds{30};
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
    ExperienceBar* experienceBar() const { return experienceBar_; }
    CountdownDigits* countdown() const { return countdown_; }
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

    int form_ = 0;
    int goal_ = 0;
    engine::UnixTime endTime_;
    bool ended_ = false;
    std::optional<engine::TouchListenerId> touchListener_;
    engine::Value storys_;

    BackgroundLayer* background_ = nullptr;
    engine::Layer* foodContainer_ = nullptr;
    CharacterLayer* character_ = nullptr;
    ExperienceBar* experienceBar_ = nullptr;
    CountdownDigits* countdown_ = nullptr;
    engine::Sprite* startBanner_ = nullptr;
    engine::Sprite* endBanner_ = nullptr;
};
