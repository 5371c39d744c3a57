// The feeding touch of the main scene and the bonus stage: the first visible
// food under the finger, in tag order, is eaten by the creature, which walks
// over so the bottoms of both pictures are level. One touch feeds one food.
#pragma once

#include "engine/core/Geometry.h"

#include <functional>

namespace engine {
class Node;
}
class CharacterLayer;
class FoodLayer;

// The same for one food (a key's choice): eaten when it is shown and the
// creature may eat. Returns whether it was eaten.
bool feedFood(FoodLayer& piece, CharacterLayer& creature, const std::function<float()>& gain);

// Tries the children of `foods` tagged firstTag .. firstTag + count - 1 in
// order; the first that is hit while `creature` may eat is eaten, with the
// gain `gain()` (asked only then). Returns whether a food was eaten.
bool feedFirstFoodAt(engine::Point point, const engine::Node& foods, int firstTag, int count,
                     CharacterLayer& creature, const std::function<float()>& gain);
