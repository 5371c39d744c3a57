// The three charges as a table: what a look at the clock shows and leaves
// saved (also after the clock jumped either way), and what spending one
// writes, an hour after the later of now and the last recovery.
#include "RulesWorld.h"

#include "play/Charges.h"
#include "save/SaveKeys.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

namespace rules_test {
namespace {

// A charge's saved time as an offset from now, or never spent (0 on disk).
constexpr std::int64_t kNever = INT64_MIN;

using Saved = std::array<std::int64_t, Charges::kCount>;

// Puts a row's offsets into the store as times around kNow. kNever becomes the zero time, which is
// how a charge that was never spent is saved.
void save(const Saved& charges, std::int64_t last) {
    for (int i = 0; i < Charges::kCount; ++i)
        SaveKeys::chargeTime(i).set(charges[i] == kNever ? engine::UnixTime{} : at(charges[i]));
    SaveKeys::lastChargeRecovery().set(last == kNever ? engine::UnixTime{} : at(last));
}

// The reverse of what save() does. The zero time maps back to kNever, so a row can state an
// untouched charge the same way before and after.
std::int64_t offsetOf(engine::UnixTime t) { return t == engine::UnixTime{} ? kNever : (t - kNow).count(); }

Saved savedCharges() {
    Saved out{};
    for (int i = 0; i < Charges::kCount; ++i) out[i] = offsetOf(SaveKeys::chargeTime(i).get());
    return out;
}

// Times are seconds from now, negative for the past. An empty countdown means that no wait is
// shown, which is not the same as all charges being ready.
struct LookRow {
    const char* name;
    Saved charges;
    std::int64_t last;
    int ready;
    std::optional<std::int64_t> countdown;
    Saved chargesAfter;
    std::int64_t lastAfter;
};

constexpr std::int64_t kDay = 86400;
constexpr std::int64_t kHour = 3600;

// A charge is ready only when its time is before now: -1 is ready and 0 is not, though 0 no longer
// gives a countdown either. Pending charges, ordered by time, may lie at most 1, 2 and 3 hours
// ahead. A single one at 5400 s is therefore pulled to 3600. With two far ahead, the earlier goes
// to 3600 and the later to 7200, each staying in its own slot.
const LookRow kLooks[] = {
    {"a fresh store: all three ready", {kNever, kNever, kNever}, kNever, 3, std::nullopt,
     {kNever, kNever, kNever}, kNever},
    {"one spent an hour ago is back", {-1, kNever, kNever}, -1, 3, std::nullopt, {-1, kNever, kNever}, -1},
    {"one spent just now", {kHour, kNever, kNever}, kHour, 2, kHour, {kHour, kNever, kNever}, kHour},
    {"59 s to go", {59, kNever, kNever}, 59, 2, 59, {59, kNever, kNever}, 59},
    {"in its last second it is neither ready nor counted", {0, kNever, kNever}, 0, 2, std::nullopt,
     {0, kNever, kNever}, 0},
    {"the smallest wait is shown", {2 * kHour, kHour, kNever}, 2 * kHour, 1, kHour, {2 * kHour, kHour, kNever},
     2 * kHour},
    {"the whole chain within reach stays", {kHour, 2 * kHour, 3 * kHour}, 3 * kHour, 0, kHour,
     {kHour, 2 * kHour, 3 * kHour}, 3 * kHour},
    {"the clock moved on a week: all back", {kHour - 7 * kDay, 2 * kHour - 7 * kDay, 3 * kHour - 7 * kDay},
     3 * kHour - 7 * kDay, 3, std::nullopt, {kHour - 7 * kDay, 2 * kHour - 7 * kDay, 3 * kHour - 7 * kDay},
     3 * kHour - 7 * kDay},
    {"set back a day after three spends: an hour apart again from now",
     {kDay + kHour, kDay + 2 * kHour, kDay + 3 * kHour}, kDay + 3 * kHour, 0, kHour, {kHour, 2 * kHour, 3 * kHour},
     3 * kHour},
    {"set back half an hour after one spend: only as far as its place", {kHour + 1800, kNever, kNever},
     kHour + 1800, 2, kHour, {kHour, kNever, kNever}, kHour},
    {"set back ten years: pulled in the same order", {10 * 365 * kDay + 2 * kHour, 10 * 365 * kDay + kHour, kNever},
     10 * 365 * kDay + 2 * kHour, 1, kHour, {2 * kHour, kHour, kNever}, 2 * kHour},
    {"a last recovery ahead with nothing pending comes back to now", {kNever, kNever, kNever}, 5 * kHour, 3,
     std::nullopt, {kNever, kNever, kNever}, 0},
};

// googletest builds the fixture anew for each row, so no saved time carries over from one row to
// the next.
class ChargesLook : public ::testing::TestWithParam<LookRow> {
protected:
    RulesWorld world;
};

TEST_P(ChargesLook, CountsTheReadyChargesAndPullsBackWhatTheClockLeftOutOfReach) {
    const LookRow& row = GetParam();
    save(row.charges, row.last);
    // A look also writes: it saves any time it pulled back. That is why the store is checked after
    // the returned state.
    const Charges::State state = Charges::look(kNow);
    EXPECT_EQ(state.ready, row.ready) << row.name;
    // Both must have a countdown or both must lack one, which makes it valid to read the state's
    // countdown below.
    ASSERT_EQ(state.countdown.has_value(), row.countdown.has_value()) << row.name;
    if (row.countdown) {
        EXPECT_EQ(state.countdown->count(), *row.countdown) << row.name;
    }
    // This matters for the rows that move nothing as well: times within reach must be left exactly
    // as they were.
    EXPECT_EQ(savedCharges(), row.chargesAfter) << row.name;
    EXPECT_EQ(offsetOf(SaveKeys::lastChargeRecovery().get()), row.lastAfter) << row.name;
}

INSTANTIATE_TEST_SUITE_P(Clock, ChargesLook, ::testing::ValuesIn(kLooks));

// When spent is false, recovery and otherReady are only fillers and are not compared.
struct SpendRow {
    const char* name;
    Saved charges;
    std::int64_t last;
    bool spent;
    std::int64_t recovery;
    bool otherReady;
    Saved chargesAfter;
};

// The new time is the later of now and the last recovery, plus 3600. With the last recovery at
// 3590 it is 7190; with it at -100 the present counts, giving 3600. In the last row 90000 is first
// pulled back to 3600, and the spend then lands on 7200.
const SpendRow kSpends[] = {
    {"the first of three", {kNever, kNever, kNever}, kNever, true, kHour, true, {kHour, kNever, kNever}},
    {"the second, ten seconds later: an hour after the first's recovery", {kHour - 10, kNever, kNever},
     kHour - 10, true, 2 * kHour - 10, true, {kHour - 10, 2 * kHour - 10, kNever}},
    {"the third: no other left", {kHour - 20, 2 * kHour - 20, kNever}, 2 * kHour - 20, true, 3 * kHour - 20, false,
     {kHour - 20, 2 * kHour - 20, 3 * kHour - 20}},
    {"a drained queue: an hour from now", {-100, -100, -100}, -100, true, kHour, true, {kHour, -100, -100}},
    {"the first ready one, whichever it is", {kHour, kNever, 2 * kHour}, 2 * kHour, true, 3 * kHour, false,
     {kHour, 3 * kHour, 2 * kHour}},
    {"none ready: nothing changes", {500, 501, 502}, 502, false, 0, false, {500, 501, 502}},
    {"after a clock set back the chain is pulled in first", {kDay + kHour, kNever, kNever}, kDay + kHour, true,
     2 * kHour, true, {kHour, 2 * kHour, kNever}},
};

class ChargesSpend : public ::testing::TestWithParam<SpendRow> {
protected:
    RulesWorld world;
};

TEST_P(ChargesSpend, SpendsTheFirstReadyChargeAnHourAfterTheLaterOfNowAndTheLastRecovery) {
    const SpendRow& row = GetParam();
    save(row.charges, row.last);
    // Read back after save(), so the branch where nothing is spent can show that the last recovery
    // did not move.
    const std::int64_t lastBefore = offsetOf(SaveKeys::lastChargeRecovery().get());
    const Charges::Spending spending = Charges::spend(kNow);
    EXPECT_EQ(spending.spent, row.spent) << row.name;
    if (row.spent) {
        EXPECT_EQ(offsetOf(spending.recovery), row.recovery) << row.name;
        EXPECT_EQ(offsetOf(SaveKeys::lastChargeRecovery().get()), row.recovery) << row.name;
        EXPECT_EQ(spending.otherReady, row.otherReady) << row.name;
    } else {
        EXPECT_EQ(offsetOf(SaveKeys::lastChargeRecovery().get()), lastBefore) << row.name;
    }
    EXPECT_EQ(savedCharges(), row.chargesAfter) << row.name;
}

INSTANTIATE_TEST_SUITE_P(Spending, ChargesSpend, ::testing::ValuesIn(kSpends));

// The spends happen at 0, 10 and 20 s, but each later one queues behind the recovery before it, so
// the charges return at 3600, 7200 and 10800 s, not 10 s apart.
TEST(Charges, ThreeSpendsAndAnAbsenceBringThemBackOneAnHour) {
    RulesWorld world;
    engine::UnixTime now = kNow;
    for (int i = 0; i < Charges::kCount; ++i) {
        ASSERT_TRUE(Charges::spend(now).spent);
        now += engine::Seconds{10};
    }
    EXPECT_EQ(Charges::look(now).ready, 0);
    // Away from the game: each comes back on its own hour.
    EXPECT_EQ(Charges::look(kNow + engine::Seconds{kHour}).ready, 0) << "the first is back only after its time";
    // One second past the hour, because a charge whose time equals now is not ready yet. The looks
    // go forward in time, so none of them finds a charge out of reach and moves it.
    EXPECT_EQ(Charges::look(kNow + engine::Seconds{kHour + 1}).ready, 1);
    EXPECT_EQ(Charges::look(kNow + engine::Seconds{2 * kHour + 1}).ready, 2);
    EXPECT_EQ(Charges::look(kNow + engine::Seconds{3 * kHour + 1}).ready, 3);
}

}  // namespace
}  // namespace rules_test
