// The idle-frame decision: the first due case wins, in the order story,
// evolution, bonus stage, ad dialog.
#include "play/IdleDecision.h"

#include <gtest/gtest.h>

namespace {

using Case = IdleDecision::Case;

// The inputs are filled by position, three flags and then two numbers, so a new or reordered field
// in IdleDecision::Inputs shifts the meaning of the rows, possibly without a compile error.
struct Row {
    const char* label;
    IdleDecision::Inputs inputs;
    Case expected;
};

// Fields: story shown, evolution pending, bonus earned, menu visits, server check.
const Row kRows[] = {
    {"nothing due", {true, false, false, 0, 0}, Case::none},
    {"an unseen story", {false, false, false, 0, 0}, Case::story},
    {"the story comes before a full bar", {false, true, false, 0, 0}, Case::story},
    {"the story comes before everything", {false, true, true, 3, 0}, Case::story},
    {"a full bar evolves", {true, true, false, 0, 0}, Case::evolution},
    {"the evolution comes before an earned bonus stage", {true, true, true, 3, 0}, Case::evolution},
    {"an earned bonus stage", {true, false, true, 0, 0}, Case::bonusStage},
    {"the bonus stage comes before the ad dialog", {true, false, true, 3, 0}, Case::bonusStage},
    {"two menu visits are not enough", {true, false, false, 2, 0}, Case::none},
    {"the third menu visit brings the ad dialog", {true, false, false, 3, 0}, Case::adDialog},
    {"more visits still bring it", {true, false, false, 7, 0}, Case::adDialog},
    {"no ad dialog while the server check says 1", {true, false, false, 3, 1}, Case::none},
    {"nor for any other answer than 0", {true, false, false, 3, -1}, Case::none},
};

// The fixture is empty because the decision depends only on the inputs passed in; no store has to
// be prepared.
class IdleDecisionTable : public ::testing::TestWithParam<Row> {};

// Rows with several cases due prove the order. With an evolution, a bonus and 3 visits all
// waiting, evolution wins once the story has been shown.
TEST_P(IdleDecisionTable, TakesTheFirstDueCase) {
    const Row& row = GetParam();
    EXPECT_EQ(IdleDecision::decide(row.inputs), row.expected) << row.label;
}

// Each row runs as a test of its own, so one failing row does not hide the others.
INSTANTIATE_TEST_SUITE_P(Cases, IdleDecisionTable, ::testing::ValuesIn(kRows));

}  // namespace
