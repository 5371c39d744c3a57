// One piece of food. It drifts about, can be eaten once the creature reaches
// it, stays away for a while and comes back at a new place. How long it
// stays away is FoodReturns' rule: a minute on the main screen, kept while
// the game is closed, and within the second in the bonus stage.
//
//   auto food = FoodLayer::create();
//   FoodLayer* shown = container->addChild(std::move(food), 0, 1000 + index);
//   shown->active(index, false);
//   if (shown->isPrey(touchPoint)) shown->prey(0.1f);
#pragma once

#include "engine/core/Geometry.h"
#include "engine/scene/Scene.h"

#include <memory>
#include <string>

namespace engine {
class Sprite;
}

class FoodLayer : public engine::Layer {
public:
    // Null when the layer cannot be built.
    static std::unique_ptr<FoodLayer> create();

    // Sets the food's index (0..5, it names the saved keys) and bonus mode and
    // starts the per-frame update.
    void active(int index, bool bonus);
    // True when the food is shown and `p` (scene coordinates) lies on its
    // image, edges included.
    bool isPrey(engine::Point p) const;
    // The food is being eaten: it stops and goes away after `delay` seconds.
    void prey(float delay);
    // The middle of the image's bottom edge.
    engine::Point getLowerPoint() const;
    // File name of the food image for the current form (or the bonus stage);
    // `alternate` gives the second frame of its drift animation.
    std::string getFoodName(bool alternate) const;

    void update(float dt) override;

    int index() const { return index_; }
    bool isBonus() const { return bonus_; }
    bool isMoving() const { return moving_; }
    bool isBeingEaten() const { return beingEaten_; }
    engine::Sprite* sprite() const { return sprite_; }

private:
    FoodLayer() = default;
    bool init();

    void changeFood();
    void moveFood();
    void actionMove();
    void actionPrey();

    int formNumber_ = -1;
    int index_ = 0;
    bool bonus_ = false;
    bool moving_ = false;
    bool beingEaten_ = false;
    engine::Sprite* sprite_ = nullptr;
};
