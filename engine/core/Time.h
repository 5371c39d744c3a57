// Wall-clock time as whole Unix seconds, and the clocks that give it. A
// moment (`UnixTime`) and a length of time (`Seconds`) are different types:
// a moment plus a length is a moment, two moments apart are a length, and two
// moments cannot be added. Both hold 64 bits everywhere (code and disk), so
// nothing overflows in 2038; a moment is stored as its `seconds()`.
//
//   const engine::UnixTime back = clock.now() + std::chrono::hours{1};
//   const engine::Seconds left = back - clock.now();
//   store.setInt(key, back.seconds());
#pragma once

#include <chrono>
#include <compare>
#include <cstdint>
#include <iosfwd>

namespace engine {

// A length of wall-clock time in whole seconds (std::chrono's own type, so
// `std::chrono::hours{1}` and `60s` read as what they are).
using Seconds = std::chrono::duration<std::int64_t>;

// A moment on the wall clock: whole seconds since 1970-01-01 00:00:00 UTC.
class UnixTime {
public:
    // The epoch, which is also what an absent stored time reads as.
    constexpr UnixTime() = default;
    constexpr explicit UnixTime(std::int64_t seconds) : seconds_(seconds) {}

    // Seconds since the epoch: what the store and the file names hold.
    constexpr std::int64_t seconds() const { return seconds_; }

    constexpr UnixTime& operator+=(Seconds length) {
        seconds_ += length.count();
        return *this;
    }
    constexpr UnixTime& operator-=(Seconds length) {
        seconds_ -= length.count();
        return *this;
    }
    friend constexpr UnixTime operator+(UnixTime at, Seconds length) { return at += length; }
    friend constexpr UnixTime operator+(Seconds length, UnixTime at) { return at += length; }
    friend constexpr UnixTime operator-(UnixTime at, Seconds length) { return at -= length; }
    friend constexpr Seconds operator-(UnixTime later, UnixTime earlier) {
        return Seconds{later.seconds_ - earlier.seconds_};
    }
    friend constexpr auto operator<=>(UnixTime, UnixTime) = default;

private:
    std::int64_t seconds_ = 0;
};

// Test output and log lines show the seconds.
std::ostream& operator<<(std::ostream& out, UnixTime at);

// The wall clocks a script or the command line may set: from 1970 to the
// start of the year 3000. Far beyond any real play, and far from the ends of
// 64 bits, so no sum of times and intervals can overflow.
inline constexpr UnixTime kEarliestSettableTime{0};
inline constexpr UnixTime kLatestSettableTime{32503680000};  // 3000-01-01 00:00:00 UTC

// The wall clock that game logic reads. The desktop uses the system clock;
// headless runs use a virtual clock that moves with the fixed frame step.
class Clock {
public:
    virtual ~Clock() = default;
    virtual UnixTime now() const = 0;
};

class SystemClock final : public Clock {
public:
    UnixTime now() const override;
};

// A clock that only moves when told: by frames (advance) or by script (set).
// Sub-second frame time is accumulated so that 60 frames make one second.
class VirtualClock final : public Clock {
public:
    explicit VirtualClock(UnixTime start) : now_(start) {}
    UnixTime now() const override { return now_; }
    void set(UnixTime t) {
        now_ = t;
        fraction_ = 0;
    }
    void advance(Seconds length) { now_ += length; }
    void advanceFrame(double dt);

private:
    UnixTime now_;
    double fraction_ = 0;
};

}  // namespace engine
