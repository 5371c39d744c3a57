// The virtual wall clock: frame time turns into whole seconds without drift.
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr float kFrame = 1.0f / 60;

TEST(VirtualClock, SixtyFramesMakeExactlyOneSecond) {
    engine::VirtualClock clock(100);
    for (int i = 0; i < 59; ++i) clock.advanceFrame(kFrame);
    EXPECT_EQ(clock.now(), 100);
    clock.advanceFrame(kFrame);
    EXPECT_EQ(clock.now(), 101);
}

TEST(VirtualClock, AnHourOfFramesIsAnHourWithoutDrift) {
    for (double step : {double(kFrame), 1.0 / 60}) {
        engine::VirtualClock clock(0);
        for (int i = 0; i < 60 * 3600; ++i) {
            clock.advanceFrame(step);
            // Every 60th frame lands on a whole second, never one early or late.
            if ((i + 1) % 60 == 0) {
                ASSERT_EQ(clock.now(), (i + 1) / 60) << "frame " << i + 1;
            }
        }
        EXPECT_EQ(clock.now(), 3600);
    }
}

TEST(VirtualClock, LongFramesCarryWholeSeconds) {
    engine::VirtualClock clock(0);
    clock.advanceFrame(2.5);
    EXPECT_EQ(clock.now(), 2);
    clock.advanceFrame(0.5);
    EXPECT_EQ(clock.now(), 3);
}

TEST(VirtualClock, SetAndAdvanceSecondsMoveTheClockWithoutFrames) {
    engine::VirtualClock clock(10);
    for (int i = 0; i < 30; ++i) clock.advanceFrame(kFrame);
    clock.advanceSeconds(3600);
    EXPECT_EQ(clock.now(), 3610);
    clock.set(5'000'000'000);  // past 2038
    EXPECT_EQ(clock.now(), 5'000'000'000);
    // The half second gathered before set is dropped with it.
    for (int i = 0; i < 59; ++i) clock.advanceFrame(kFrame);
    EXPECT_EQ(clock.now(), 5'000'000'000);
    clock.advanceFrame(kFrame);
    EXPECT_EQ(clock.now(), 5'000'000'001);
}

TEST(VirtualClock, ZeroNegativeAndNanFramesAreIgnored) {
    engine::VirtualClock clock(7);
    clock.advanceFrame(0);
    clock.advanceFrame(-5);
    clock.advanceFrame(std::nan(""));
    clock.advanceFrame(0.999);
    EXPECT_EQ(clock.now(), 7);
}

TEST(SystemClock, ReadsTheCurrentUnixTime) {
    const engine::UnixTime now = engine::SystemClock().now();
    EXPECT_GT(now, 1'700'000'000);  // after 2023
}

}  // namespace
