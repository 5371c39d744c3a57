// Where the creature or a food steps next when it moves about on its own: a
// random step of up to its own size in each direction, kept inside the play
// area (clear of the screen sides, the bottom UI row and the top bar). Both
// use the same area so food always stays where the creature can reach it.
#pragma once

#include "engine/core/Geometry.h"

namespace engine {
class Sprite;
}

// Draws the step from the engine's random source (width, left/right, height,
// down/up, in that order), turns `sprite` to face its way across and returns
// the point to move to. A zero-sized image does not step.
engine::Point nextWanderStep(engine::Sprite& sprite);
