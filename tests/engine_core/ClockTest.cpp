// Moments and lengths of wall-clock time, and the virtual wall clock: frame
// time turns into whole seconds without drift.
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <type_traits>

namespace {

using engine::Seconds;
using engine::UnixTime;

constexpr float kFrame = 1.0f / 60;

template <class A, class B>
constexpr bool addable = requires(A a, B b) { a + b; };
template <class A, class B>
constexpr bool assignable = requires(A a, B b) { a = b; };

// A moment plus a length is a moment; two moments apart are a length; two
// moments do not add, and a bare number is neither.
static_assert(std::is_same_v<decltype(UnixTime{} + Seconds{1}), UnixTime>);
static_assert(std::is_same_v<decltype(UnixTime{} - UnixTime{}), Seconds>);
static_assert(!addable<UnixTime, UnixTime>);
static_assert(!addable<UnixTime, int>);
static_assert(!assignable<UnixTime&, std::int64_t>);
static_assert(sizeof(UnixTime) == 8);

TEST(UnixTime, MomentsAndLengthsKeepTheirSeconds) {
    const UnixTime start{5'000'000'000};  // past 2038
    EXPECT_EQ((start + std::chrono::hours{1}).seconds(), 5'000'003'600);
    EXPECT_EQ((start - Seconds{1}).seconds(), 4'999'999'999);
    EXPECT_EQ(start + Seconds{90} - start, Seconds{90});
    EXPECT_EQ(start - (start + Seconds{90}), Seconds{-90});
    EXPECT_LT(start, start + Seconds{1});
    EXPECT_EQ(UnixTime{}.seconds(), 0);
    std::ostringstream shown;
    shown << start;
    EXPECT_EQ(shown.str(), "5000000000");
}

TEST(VirtualClock, SixtyFramesMakeExactlyOneSecond) {
    engine::VirtualClock clock(UnixTime{100});
    for (int i = 0; i < 59; ++i) clock.advanceFrame(kFrame);
    EXPECT_EQ(clock.now(), UnixTime{100});
    clock.advanceFrame(kFrame);
    EXPECT_EQ(clock.now(), UnixTime{101});
}

TEST(VirtualClock, AnHourOfFramesIsAnHourWithoutDrift) {
    for (double step : {double(kFrame), 1.0 / 60}) {
        engine::VirtualClock clock(UnixTime{0});
        for (int i = 0; i < 60 * 3600; ++i) {
            clock.advanceFrame(step);
            // Every 60th frame lands on a whole second, never one early or late.
            if ((i + 1) % 60 == 0) {
                ASSERT_EQ(clock.now(), UnixTime{(i + 1) / 60}) << "frame " << i + 1;
            }
        }
        EXPECT_EQ(clock.now(), UnixTime{3600});
    }
}

TEST(VirtualClock, LongFramesCarryWholeSeconds) {
    engine::VirtualClock clock(UnixTime{0});
    clock.advanceFrame(2.5);
    EXPECT_EQ(clock.now(), UnixTime{2});
    clock.advanceFrame(0.5);
    EXPECT_EQ(clock.now(), UnixTime{3});
}

TEST(VirtualClock, SetAndAdvanceMoveTheClockWithoutFrames) {
    engine::VirtualClock clock(UnixTime{10});
    for (int i = 0; i < 30; ++i) clock.advanceFrame(kFrame);
    clock.advance(Seconds{3600});
    EXPECT_EQ(clock.now(), UnixTime{3610});
    clock.set(UnixTime{5'000'000'000});  // past 2038
    EXPECT_EQ(clock.now(), UnixTime{5'000'000'000});
    // The half second gathered before set is dropped with it.
    for (int i = 0; i < 59; ++i) clock.advanceFrame(kFrame);
    EXPECT_EQ(clock.now(), UnixTime{5'000'000'000});
    clock.advanceFrame(kFrame);
    EXPECT_EQ(clock.now(), UnixTime{5'000'000'001});
}

TEST(VirtualClock, ZeroNegativeAndNanFramesAreIgnored) {
    engine::VirtualClock clock(UnixTime{7});
    clock.advanceFrame(0);
    clock.advanceFrame(-5);
    clock.advanceFrame(std::nan(""));
    clock.advanceFrame(0.999);
    EXPECT_EQ(clock.now(), UnixTime{7});
}

TEST(SystemClock, ReadsTheCurrentUnixTime) {
    const engine::UnixTime now = engine::SystemClock().now();
    EXPECT_GT(now, UnixTime{1'700'000'000});  // after 2023
}

}  // namespace
