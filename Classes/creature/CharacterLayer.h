// The creature on screen. It wanders on its own, walks to a touched food and
// eats it, celebrates a big experience gain and walks to the centre before an
// evolution. Eating and celebrating add to the experience (Progress::gain); the
// end of each run is announced with "ENDPREY" / "ENDBONUSPREY", "ENDEXPBIG"
// and "ENDEVOLUTION".
//
//   auto creature = CharacterLayer::create();
//   CharacterLayer* shown = scene->addChild(std::move(creature), 2);
//   shown->active(false);  // main scene; true in the bonus stage
//   if (shown->isPrey()) shown->prey(0.1f, gain, target);
#pragma once

#include "engine/actions/Action.h"
#include "engine/core/Geometry.h"
#include "engine/core/Value.h"
#include "engine/scene/Scene.h"

#include <memory>

namespace engine {
class Sprite;
}

class CharacterLayer : public engine::Layer {
public:
    // What the creature is doing; only idle and wandering accept a new run.
    enum State {
        kStateIdle = 5,
        kStateWandering = 6,
        kStateWalkingToFood = 7,
        kStateCelebrating = 8,
        kStateWalkingToCentre = 9,
    };

    // Tag of the eating run; wandering waits until it has played out.
    static constexpr int kPreyActionTag = 1000;

    // Null when the layer cannot be built.
    static std::unique_ptr<CharacterLayer> create();

    // Sets bonus mode and starts the per-frame update. Nothing moves before.
    void active(bool bonus);
    // The form whose images are shown: 13 in bonus mode, else the form number.
    int getStory() const;
    // True while idle or wandering: the only states in which eating may start.
    bool isPrey() const;
    // Height of the creature's current image in points.
    float getHeiht() const;
    // Walks to `target` in `duration` seconds and eats; `gain` is added to the
    // experience at once (doubled after an ending).
    void prey(float duration, float gain, engine::Point target);
    // The big-experience celebration; adds `amount` (doubled after an ending).
    void exp(int amount);
    // The walk to the screen centre that precedes an evolution.
    void evolution();

    void update(float dt) override;

    int state() const { return state_; }
    int formNumber() const { return formNumber_; }
    bool isBonus() const { return bonus_; }
    engine::Sprite* sprite() const { return sprite_; }

private:
    CharacterLayer() = default;
    bool init();

    void changeCharacter();
    void moveCharacter();
    // Step image then rest image, `delay` seconds each, `loops` times.
    engine::ActionPtr getMoveAnimate(float delay, int loops) const;
    engine::ActionPtr stillImage(int variant, float seconds) const;

    void actionMove();
    void actionPrey();
    void actionExpSe();
    void actionExp();
    void actionEvolution();

    int formNumber_ = -1;
    int state_ = kStateIdle;
    bool bonus_ = false;
    engine::Sprite* sprite_ = nullptr;
    engine::Value storys_;
};
