// One touch, at most one food eaten.
#include "creature/FeedFood.h"

#include "creature/CharacterLayer.h"
#include "creature/FoodLayer.h"

namespace {
// The food goes a moment after the touch; the creature is there as quickly.
constexpr float kFoodPreyDelay = 0.1f;
constexpr float kWalkToFoodSeconds = 0.1f;
}  // namespace

bool feedFirstFoodAt(engine::Point point, const engine::Node& foods, int firstTag, int count,
                     CharacterLayer& creature, const std::function<float()>& gain) {
    for (int i = 0; i < count; ++i) {
        auto* piece = dynamic_cast<FoodLayer*>(foods.childByTag(firstTag + i));
        if (!piece || !piece->isPrey(point) || !creature.isPrey()) continue;
        piece->prey(kFoodPreyDelay);
        engine::Point target = piece->getLowerPoint();
        target.y += creature.getHeiht() / 2;
        creature.prey(kWalkToFoodSeconds, gain(), target);
        return true;
    }
    return false;
}
