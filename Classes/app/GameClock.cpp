// The time of day and the day count, also for a clock set before 2013.
#include "app/GameClock.h"

#include "engine/app/Engine.h"

namespace {

constexpr engine::UnixTime kSecondsPerDay = 86400;
constexpr engine::UnixTime kSecondsPerHour = 3600;
constexpr engine::UnixTime kSecondsPerMinute = 60;
// The game's day runs in UTC+9 and is counted from 1 January 2013 there.
constexpr engine::UnixTime kUtcOffset = 9 * kSecondsPerHour;
constexpr engine::UnixTime kDayZero = 1356998400;  // 2013-01-01 00:00 UTC

// Seconds since day zero in UTC+9.
engine::UnixTime gameSeconds() { return GameClock::now() + kUtcOffset - kDayZero; }

// Remainder that stays within 0..divisor-1 even for a clock set before 2013,
// so the time of day is always a real time of day.
engine::UnixTime floorMod(engine::UnixTime value, engine::UnixTime divisor) {
    const engine::UnixTime r = value % divisor;
    return r < 0 ? r + divisor : r;
}

engine::UnixTime secondOfDay() { return floorMod(gameSeconds(), kSecondsPerDay); }

}  // namespace

engine::UnixTime GameClock::now() { return engine::Engine::current().clock().now(); }

int GameClock::hour() { return static_cast<int>(secondOfDay() / kSecondsPerHour); }

int GameClock::minute() { return static_cast<int>((secondOfDay() % kSecondsPerHour) / kSecondsPerMinute); }

int GameClock::second() { return static_cast<int>((secondOfDay() % kSecondsPerHour) % kSecondsPerMinute); }

int GameClock::date() {
    const engine::UnixTime t = gameSeconds();
    return static_cast<int>((t - floorMod(t, kSecondsPerDay)) / kSecondsPerDay);
}
