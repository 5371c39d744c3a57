// The pace the story list sets: the first form takes about two minutes of
// feeding, each later form takes longer, a charge is a real step but never a
// whole bar, and the bonus stage's bite is worth more than a main-screen one
// in every form but the last ones. The reasoning is in content/README.md.
#include "ListSupport.h"

#include <cmath>

namespace {

// Six foods, each away a minute after it is eaten: at most six bites a minute.
constexpr double kFoodsPerMinute = 6.0;
// The largest gain one charge can give: awake (x 1.5) after an ending (x 2).
constexpr double kLargestChargeFactor = 1.5 * 2.0;

struct Pace {
    double goal;
    double perFood;
    double perCharge;
};

Pace paceOf(int form) {
    const auto& story = lists::entry("Storys.plist", std::to_string(form));
    return {static_cast<double>(story["Exp"].asInt()), story["Small"].asReal(), story["Big"].asReal()};
}

TEST(Balance, EveryGainIsPositiveAndNoSingleFoodFillsABar) {
    for (int form = 1; form <= 12; ++form) {
        Pace pace = paceOf(form);
        EXPECT_GT(pace.perFood, 0.0) << "form " << form;
        EXPECT_GT(pace.perCharge, 0.0) << "form " << form;
        EXPECT_GT(pace.goal, pace.perFood * 1.5 * 2.0) << "form " << form << ": one bite must never fill the bar";
    }
}

TEST(Balance, TheFirstFormTakesAboutTwoMinutesOfFeeding) {
    Pace first = paceOf(1);
    double minutes = std::ceil(first.goal / first.perFood) / kFoodsPerMinute;
    EXPECT_GE(minutes, 1.5);
    EXPECT_LE(minutes, 3.0);
}

TEST(Balance, EachFormTakesMoreFoodThanTheOneBefore) {
    for (int form = 2; form <= 9; ++form) {
        Pace before = paceOf(form - 1);
        Pace now = paceOf(form);
        EXPECT_GT(now.goal / now.perFood, before.goal / before.perFood) << "form " << form;
    }
    Pace nine = paceOf(9);
    for (int final = 10; final <= 12; ++final) {
        Pace last = paceOf(final);
        EXPECT_GT(last.goal / last.perFood, nine.goal / nine.perFood) << "final form " << final;
    }
}

TEST(Balance, TheThreeFinalFormsTakeTheSameEffort) {
    // The answer at form 9 chooses a story, not a shorter or longer road.
    Pace ten = paceOf(10);
    for (int final = 11; final <= 12; ++final) {
        Pace other = paceOf(final);
        EXPECT_EQ(other.goal, ten.goal);
        EXPECT_EQ(other.perFood, ten.perFood);
        EXPECT_EQ(other.perCharge, ten.perCharge);
    }
}

TEST(Balance, AChargeIsWorthSeveralFoodsButNeverAWholeBar) {
    for (int form = 1; form <= 12; ++form) {
        Pace pace = paceOf(form);
        EXPECT_GE(pace.perCharge, 2.0 * pace.perFood) << "form " << form << ": a charge should matter";
        EXPECT_LT(pace.perCharge * kLargestChargeFactor, pace.goal) << "form " << form << ": a charge must not fill the bar";
    }
}

TEST(Balance, AFirstPlaythroughTakesAFewHoursOfFeeding) {
    double foods = 0;
    for (int form = 1; form <= 10; ++form) {  // forms 1 to 9 and one final form
        Pace pace = paceOf(form);
        foods += pace.goal / pace.perFood;
    }
    double hoursAtFullSpeed = foods / kFoodsPerMinute / 60.0;
    EXPECT_GE(hoursAtFullSpeed, 1.5);
    EXPECT_LE(hoursAtFullSpeed, 4.0);
}

TEST(Balance, TheBonusStageFillsEarlyBarsAndHelpsLateOnes) {
    // About thirty bites fit in the stage's thirty seconds.
    double stage = 30.0 * lists::entry("Storys.plist", "Bonus/Small").asReal();
    EXPECT_GE(stage, paceOf(1).goal) << "a bonus stage fills the first bar";
    EXPECT_LT(stage, paceOf(10).goal) << "a bonus stage must not fill a final bar";
    EXPECT_GE(stage, 0.1 * paceOf(10).goal) << "a bonus stage is still worth a tenth of a final bar";
}

}  // namespace
