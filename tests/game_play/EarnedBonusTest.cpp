// The earned bonus stage and the items that buy one: an item is spent only
// while one is owned, the count never goes below 0 nor past the int range.
#include "RulesWorld.h"

#include "play/EarnedBonus.h"
#include "save/SaveKeys.h"

#include <gtest/gtest.h>

#include <limits>

namespace rules_test {
namespace {

TEST(EarnedBonus, AShareEarnsTheStageAndItsStartTakesItBack) {
    RulesWorld world;
    EXPECT_FALSE(EarnedBonus::isEarned());
    EarnedBonus::earn();
    EarnedBonus::earn();
    EXPECT_TRUE(EarnedBonus::isEarned());
    EarnedBonus::take();
    EXPECT_FALSE(EarnedBonus::isEarned());
}

TEST(EarnedBonus, AnItemBuysAStageOnlyWhileOneIsOwned) {
    RulesWorld world;
    EXPECT_FALSE(EarnedBonus::spendItem());
    EXPECT_FALSE(EarnedBonus::isEarned());
    EXPECT_EQ(EarnedBonus::items(), 0);

    SaveKeys::items().set(2);
    EXPECT_TRUE(EarnedBonus::spendItem());
    EXPECT_EQ(EarnedBonus::items(), 1);
    EXPECT_TRUE(EarnedBonus::isEarned());
}

TEST(EarnedBonus, AGivenItemIsCountedUpToTheLargestCount) {
    RulesWorld world;
    EarnedBonus::giveItem();
    EXPECT_EQ(EarnedBonus::items(), 1);
    SaveKeys::items().set(std::numeric_limits<int>::max());
    EarnedBonus::giveItem();
    EXPECT_EQ(EarnedBonus::items(), std::numeric_limits<int>::max());
}

}  // namespace
}  // namespace rules_test
