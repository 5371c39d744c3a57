// The share window as timelines: 10 s open in every 60 s, the first time
// 50 s after the main scene was made, with its countdown; a clock set back
// while open or shut; and the 900 s the offer waits after a bonus stage
// (strictly more, "O344" absent reads as never, a time ahead is taken as now).
#include "RulesWorld.h"

#include "play/ShareWindow.h"
#include "save/SaveKeys.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace rules_test {
namespace {

using Step = ShareWindow::Step;

// One frame of a timeline: the clock handed to the window and what it must show right after. Both
// offsets count from the window's creation, not from the frame before, so a deadline of 60 in the
// row at 50 leaves 10 s.
struct Moment {
    std::int64_t clock;  // offset from the window's creation
    Step step;
    bool open;
    std::int64_t remaining;
    std::int64_t deadline;  // offset from the window's creation
};

// The moments share one window, so each row builds on the state left by those before it, and their
// order matters.
struct Timeline {
    const char* name;
    std::vector<Moment> moments;
};

// The deadline is the next change: the closing while open, the next opening while shut. Opened at
// 50 it is 60; closed at 60 it is 60 + 50 = 110; opened at 110 it is 120. A clock set back would
// leave it far off, so it is drawn in: at -3600 while open it becomes -3600 + 10 = -3590, and at
// -7200 while shut -7200 + 50 = -7150.
const Timeline kTimelines[] = {
    {"opens after fifty seconds and counts down ten",
     {{0, Step::waiting, false, 0, 50},
      {49, Step::waiting, false, 0, 50},
      {50, Step::opened, true, 10, 60},
      {51, Step::countingDown, true, 9, 60},
      {59, Step::countingDown, true, 1, 60},
      {60, Step::closed, false, 0, 110},
      {109, Step::waiting, false, 0, 110},
      {110, Step::opened, true, 10, 120}}},
    {"several frames in one second count the same",
     {{50, Step::opened, true, 10, 60}, {50, Step::countingDown, true, 10, 60}, {50, Step::countingDown, true, 10, 60}}},
    {"a long absence: it opens at once, then keeps its rhythm",
     {{7200, Step::opened, true, 10, 7210}, {7210, Step::closed, false, 0, 7260}}},
    {"set back an hour while open: ten seconds at most",
     {{50, Step::opened, true, 10, 60},
      {-3600, Step::countingDown, true, 10, -3590},
      {-3590, Step::closed, false, 0, -3540}}},
    {"set back two hours while shut: fifty seconds at most",
     {{20, Step::waiting, false, 0, 50}, {-7200, Step::waiting, false, 0, -7150}, {-7150, Step::opened, true, 10, -7140}}},
};

class ShareWindowTimeline : public ::testing::TestWithParam<Timeline> {};

TEST_P(ShareWindowTimeline, OpensTenSecondsInEverySixtyAndCountsDown) {
    const Timeline& timeline = GetParam();
    ShareWindow window(kNow);
    for (const Moment& m : timeline.moments) {
        const engine::UnixTime now = at(m.clock);
        // The update comes first because it moves the window on; the checks below read the state
        // it leaves.
        EXPECT_EQ(window.update(now), m.step) << timeline.name << " at " << m.clock;
        EXPECT_EQ(window.isOpen(), m.open) << timeline.name << " at " << m.clock;
        EXPECT_EQ(window.remaining(now).count(), m.remaining) << timeline.name << " at " << m.clock;
        EXPECT_EQ((window.deadline() - kNow).count(), m.deadline) << timeline.name << " at " << m.clock;
    }
}

INSTANTIATE_TEST_SUITE_P(Clock, ShareWindowTimeline, ::testing::ValuesIn(kTimelines));

struct OfferRow {
    const char* name;
    std::optional<std::int64_t> lastBonus;  // offset from now; none: never written
    bool offered;                           // the share button, with the window open; LINE in the dialog
    // What the store holds once both questions were asked; none: still absent. It differs from
    // lastBonus only where that lay ahead, 3600 becoming 0.
    std::optional<std::int64_t> savedAfter;
};

const OfferRow kOffers[] = {
    {"never a bonus stage", std::nullopt, true, std::nullopt},
    {"exactly 900 s ago: not yet", -900, false, -900},
    {"901 s ago", -901, true, -901},
    {"just now", 0, false, 0},
    {"a day ago", -86400, true, -86400},
    {"an hour ahead (the clock was set back): taken as now", 3600, false, 0},
};

class ShareOffer : public ::testing::TestWithParam<OfferRow> {
protected:
    RulesWorld world;
};

TEST_P(ShareOffer, WaitsMoreThanNineHundredSecondsAfterTheLastBonusStage) {
    const OfferRow& row = GetParam();
    // The row without a time must leave the key absent, since that is the case it tests.
    if (row.lastBonus) SaveKeys::lastBonusStart().set(at(*row.lastBonus));
    // Made 50 s earlier, so the update at kNow opens it. A shut window would hide the offer
    // whatever the last bonus stage was.
    ShareWindow window(kNow - engine::Seconds{50});
    ASSERT_EQ(window.update(kNow), Step::opened);
    EXPECT_EQ(window.isOfferShown(kNow), row.offered) << row.name;
    EXPECT_EQ(ShareWindow::isLineOffered(kNow), row.offered) << row.name;
    // Presence is checked by itself, because an absent time still reads as a value.
    ASSERT_EQ(SaveKeys::lastBonusStart().isStored(), row.savedAfter.has_value()) << row.name;
    if (row.savedAfter) {
        EXPECT_EQ(SaveKeys::lastBonusStart().get(), at(*row.savedAfter)) << row.name;
    }
}

INSTANTIATE_TEST_SUITE_P(LastBonus, ShareOffer, ::testing::ValuesIn(kOffers));

TEST(ShareWindow, AClosedWindowHidesTheOfferWithoutLookingAtTheLastBonus) {
    RulesWorld world;
    // A time a day ahead would be pulled back to kNow if it were looked at, so finding it
    // unchanged proves that the shut window never did.
    SaveKeys::lastBonusStart().set(at(86400));
    ShareWindow window(kNow);
    EXPECT_FALSE(window.isOfferShown(kNow));
    EXPECT_EQ(SaveKeys::lastBonusStart().get(), at(86400)) << "only an open window reads (and pulls back) the time";
}

TEST(ShareWindow, ABonusStageBeginningHoldsTheOfferBackNineHundredSeconds) {
    RulesWorld world;
    ShareWindow::bonusStageBegan(kNow);
    EXPECT_EQ(SaveKeys::lastBonusStart().get(), kNow);
    EXPECT_FALSE(ShareWindow::isLineOffered(at(900)));
    EXPECT_TRUE(ShareWindow::isLineOffered(at(901)));
}

}  // namespace
}  // namespace rules_test
