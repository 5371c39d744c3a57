// The waking rhythm in frame time: asleep 120 s, awake 30 s, the gain one and
// a half times larger while awake, and a long frame (the game coming back
// from a pause) waking the creature once, not for every span it covered.
#include "play/Awakening.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Step {
    float frameTime;
    bool awake;
    float factor;
};

struct Rhythm {
    const char* name;
    std::vector<Step> steps;
};

const Rhythm kRhythms[] = {
    {"asleep for 120 s, then awake for 30 s",
     {{119.9f, false, 1.0f}, {0.2f, true, 1.5f}, {29.8f, true, 1.5f}, {0.3f, false, 1.0f}}},
    {"exactly 120 s is not yet more than 120 s", {{120.0f, false, 1.0f}, {0.01f, true, 1.5f}}},
    {"the next wake comes 120 s after falling asleep",
     {{120.1f, true, 1.5f}, {30.1f, false, 1.0f}, {119.8f, false, 1.0f}, {0.3f, true, 1.5f}}},
    {"one long frame wakes it once and starts the count again", {{1000.0f, true, 1.5f}, {29.9f, true, 1.5f}}},
};

class AwakeningRhythm : public ::testing::TestWithParam<Rhythm> {};

TEST_P(AwakeningRhythm, WakesAfterMoreThan120SecondsAndSleepsAfterMoreThan30) {
    const Rhythm& rhythm = GetParam();
    Awakening awakening;
    EXPECT_FALSE(awakening.isAwake());
    float total = 0;
    for (const Step& step : rhythm.steps) {
        total += step.frameTime;
        awakening.addFrameTime(step.frameTime);
        awakening.update();
        EXPECT_EQ(awakening.isAwake(), step.awake) << rhythm.name << " after " << total << " s";
        EXPECT_FLOAT_EQ(awakening.gainFactor(), step.factor) << rhythm.name << " after " << total << " s";
    }
}

INSTANTIATE_TEST_SUITE_P(FrameTime, AwakeningRhythm, ::testing::ValuesIn(kRhythms));

TEST(Awakening, EachChangeStartsTheTimerAgain) {
    Awakening awakening;
    awakening.addFrameTime(121.0f);
    awakening.update();
    EXPECT_FLOAT_EQ(awakening.timer(), 0.0f);
    awakening.addFrameTime(5.0f);
    awakening.update();
    EXPECT_FLOAT_EQ(awakening.timer(), 5.0f);
}

}  // namespace
