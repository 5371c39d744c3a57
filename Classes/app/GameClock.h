// The game clock: whole Unix seconds from the engine's clock (injectable, so
// a headless run with a fixed clock repeats exactly), 64-bit so nothing
// overflows in 2038, and the game's day, which runs in UTC+9 whatever the
// local time zone.
#pragma once

#include "engine/core/Time.h"

class GameClock {
public:
    GameClock() = delete;

    static engine::UnixTime now();
    // Time of day in UTC+9.
    static int hour();
    static int minute();
    static int second();
    static int date();  // whole days since 1 January 2013 00:00 UTC+9
};
