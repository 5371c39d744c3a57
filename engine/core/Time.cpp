// The two wall clocks. The virtual one turns frame time into whole seconds
// without drift: 60 frames of 1/60 s make exactly one second.
#include "engine/core/Time.h"

#include <chrono>
#include <ostream>

namespace engine {

namespace {
// Frame steps arrive as floats; a sum that misses the next whole second by
// less than this is rounding noise, not time still to come.
constexpr double kRoundingSlack = 1e-6;
}  // namespace

std::ostream& operator<<(std::ostream& out, UnixTime at) { return out << at.seconds(); }

UnixTime SystemClock::now() const {
    using namespace std::chrono;
    return UnixTime{duration_cast<Seconds>(system_clock::now().time_since_epoch()).count()};
}

void VirtualClock::advanceFrame(double dt) {
    if (!(dt > 0)) return;  // also refuses NaN
    fraction_ += dt;
    if (fraction_ + kRoundingSlack < 1) return;
    const double whole = static_cast<double>(static_cast<std::int64_t>(fraction_ + kRoundingSlack));
    now_ += Seconds{static_cast<std::int64_t>(whole)};
    fraction_ -= whole;
    if (fraction_ < 0) fraction_ = 0;
}

}  // namespace engine
