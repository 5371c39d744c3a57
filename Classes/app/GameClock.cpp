// The time of day and the day count, also for a clock set before 2013.
#include "app/GameClock.h"

#include "engine/app/Engine.h"

#include <cstdint>

namespace {

constexpr std::int64_t kSecondsPerDay = 86400;
constexpr std::int64_t kSecondsPerHour = 3600;
constexpr std::int64_t kSecondsPerMinute = 60;
// The game's day runs in UTC+9 and is counted from 1 January 2013 there.
constexpr engine::Seconds kUtcOffset{9 * kSecondsPerHour};
constexpr engine::UnixTime kDayZero{1356998400};  // 2013-01-01 00:00 UTC

// Seconds since day zero in UTC+9.
std::int64_t gameSeconds() { return (GameClock::now() + kUtcOffset - kDayZero).count(); }

// Remainder that stays within 0..divisor-1 even for a clock set before 2013,
// so the time of day is always a real time of day.
std::int64_t floorMod(std::int64_t value, std::int64_t divisor) {
    const std::int64_t r = value % divisor;
    return r < 0 ? r + divisor : r;
}

std::int64_t secondOfDay() { return floorMod(gameSeconds(), kSecondsPerDay); }

}  // namespace

engine::UnixTime GameClock::now() { return engine::Engine::current().clock().now(); }

int GameClock::hour() { return static_cast<int>(secondOfDay() / kSecondsPerHour); }

int GameClock::minute() { return static_cast<int>((secondOfDay() % kSecondsPerHour) / kSecondsPerMinute); }

int GameClock::second() { return static_cast<int>((secondOfDay() % kSecondsPerHour) % kSecondsPerMinute); }

int GameClock::date() {
    const std::int64_t t = gameSeconds();
    return static_cast<int>((t - floorMod(t, kSecondsPerDay)) / kSecondsPerDay);
}
