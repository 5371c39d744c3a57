// The design canvas in design units (origin bottom left) and random places
// on it for the creature and the foods, drawn from the engine's random source.
#pragma once

#include "engine/core/Geometry.h"

class ScreenGeometry {
public:
    ScreenGeometry() = delete;

    static float width();   // 640
    static float height();  // 960
    static engine::Point center();
    // Where the creature stands for its evolution: the centre.
    static engine::Point centerCharacter();
    // x in 100..width-1, y in 350..height-371, from two draws of the random source.
    static engine::Point randomPoint();
    // Screen pixels per design unit, across and up, as the shell last saw
    // the screen (1 with no engine running).
    static engine::ViewScale viewScale();
};
