// One touch, at most one food eaten.
#include "creature/FeedFood.h"

#include "creature/CharacterLayer.h"
#include "creature/FoodLayer.h"

#include "engine/scene/Sprite.h"

namespace {
// The food goes a moment after the touch; the creature is there as quickly.
constexpr float kFoodPreyDelay = 0.1f;
// Equal to kFoodPreyDelay, so the creature's walk and the food's wait both take 0.1 s; changing
// one alone would make the food go before or after the creature arrives.
constexpr float kWalkToFoodSeconds = 0.1f;

void eat(FoodLayer& piece, CharacterLayer& creature, const std::function<float()>& gain) {
    piece.prey(kFoodPreyDelay);
    // Read after piece.prey, which has stopped the drift, so the point no longer moves. The target
    // is for the creature's middle: with a lower edge at y 270 and a creature 200 high it becomes
    // 370, which puts both bottoms at 270.
    engine::Point target = piece.getLowerPoint();
    target.y += creature.getHeiht() / 2;
    creature.prey(kWalkToFoodSeconds, gain(), target);
}
}  // namespace

bool feedFirstFoodAt(engine::Point point, const engine::Node& foods, int firstTag, int count,
                     CharacterLayer& creature, const std::function<float()>& gain) {
    for (int i = 0; i < count; ++i) {
        auto* piece = dynamic_cast<FoodLayer*>(foods.childByTag(firstTag + i));
        if (!piece || !piece->isPrey(point) || !creature.isPrey()) continue;
        eat(*piece, creature, gain);
        return true;
    }
    return false;
}

bool feedFood(FoodLayer& piece, CharacterLayer& creature, const std::function<float()>& gain) {
    const engine::Sprite* picture = piece.sprite();
    if (!picture || piece.isBeingEaten() || !creature.isPrey()) return false;
    const engine::Size size = picture->contentSize();
    // The picture's own middle always lies on it, so this test comes down to whether the food is
    // shown.
    if (!piece.isPrey(picture->toScene({size.width / 2, size.height / 2}))) return false;
    eat(piece, creature, gain);
    return true;
}
