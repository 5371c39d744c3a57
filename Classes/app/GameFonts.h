// The game's one font and its text colours.
#pragma once

#include "engine/core/Geometry.h"

#include <string>

// Hands out fixed values and keeps no state, so calls may come in any order; the deleted
// constructor rules out instances.
class GameFonts {
public:
    GameFonts() = delete;

    static std::string font() { return "fonts/arial.ttf"; }
    static engine::Color3 fontColor() { return {0, 0, 0}; }
    static engine::Color3 menuFontColor() { return {153, 76, 0}; }
    static engine::Color3 bigMenuFontColor() { return {0, 0, 0}; }
    static engine::Color3 btnFontColor() { return {255, 255, 255}; }
};
