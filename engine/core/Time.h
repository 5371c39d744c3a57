// Wall-clock time as whole Unix seconds. Held in 64 bits everywhere (code and
// disk) so nothing overflows in 2038.
#pragma once

#include <cstdint>

namespace engine {

using UnixTime = std::int64_t;

// The wall clocks a script or the command line may set: from 1970 to the
// start of the year 3000. Far beyond any real play, and far from the ends of
// 64 bits, so no sum of times and intervals can overflow.
inline constexpr UnixTime kEarliestSettableTime = 0;
inline constexpr UnixTime kLatestSettableTime = 32503680000;  // 3000-01-01 00:00:00 UTC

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
    explicit VirtualClock(UnixTime start) : seconds_(start) {}
    UnixTime now() const override { return seconds_; }
    void set(UnixTime t) { seconds_ = t; fraction_ = 0; }
    void advanceSeconds(std::int64_t s) { seconds_ += s; }
    void advanceFrame(double dt);

private:
    UnixTime seconds_;
    double fraction_ = 0;
};

}  // namespace engine
