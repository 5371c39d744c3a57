// The news card: the whole text of a form at once, with or without a title,
// arrows over the reached forms, and its close or hand-over to the review.
#include "MenusWorld.h"
#include "app/Events.h"

#include "dialogs/NewsLayer.h"
#include "save/SaveKeys.h"

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

namespace menus_test {
namespace {

// Every test gets a fresh World with one NewsLayer shown in it. A test posts the opening event or
// presses the layer's menus, then reads the layer's nodes and the events the world has recorded.
// The pointer to the layer is plain and the fixture never deletes it.
class NewsTest : public ::testing::Test {
protected:
    void SetUp() override {
        news = world.show(NewsLayer::create());
        // A fatal failure in SetUp makes the framework skip the test body, so the tests can use
        // news without a null check.
        ASSERT_NE(news, nullptr);
    }
    void open(int form) {
        world.post(Events::openNews, form);
        world.step();
    }
    // The flag of the titled label alone decides. With both labels hidden this still returns the
    // untitled one, so NewsTitle checks both flags before it reads the text.
    const engine::Label* shownText() const {
        return news->textBelowTitle()->isVisible() ? news->textBelowTitle() : news->textWithoutTitle();
    }

    World world;
    NewsLayer* news = nullptr;
};

struct JoinRow {
    const char* name;
    std::vector<std::string> texts;
    const char* joined;
};

class NewsJoin : public ::testing::TestWithParam<JoinRow> {};

// The breaks stand before each text, not between texts, so the first one has them too and an empty
// list stays an empty string.
TEST_P(NewsJoin, EveryTextIsPrecededByTwoLineBreaks) {
    engine::ValueArray texts;
    for (const auto& text : GetParam().texts) texts.emplace_back(text);
    EXPECT_EQ(NewsLayer::joinTexts(engine::Value(texts)), GetParam().joined);
}

INSTANTIATE_TEST_SUITE_P(Cases, NewsJoin,
                         ::testing::Values(JoinRow{"none", {}, ""}, JoinRow{"one", {"A"}, "\n\nA"},
                                           JoinRow{"two", {"A", "B"}, "\n\nA\n\nB"},
                                           JoinRow{"three", {"A", "B", "C"}, "\n\nA\n\nB\n\nC"}),
                         [](const ::testing::TestParamInfo<JoinRow>& param) { return std::string(param.param.name); });

TEST_F(NewsTest, BuiltHiddenWithItsButtonsLocked) {
    EXPECT_FALSE(news->isVisible());
    EXPECT_FALSE(news->closeMenu()->isEnabled());
    EXPECT_EQ(news->closeMenu()->position(), (engine::Point{580, 835}));
}

struct TitleRow {
    const char* name;
    int form;
    bool titled;
    engine::Point textAt;
};

// NewsTest is already a test class, so only the parameter interface is added. TestWithParam would
// bring in a second Test base.
class NewsTitle : public NewsTest, public ::testing::WithParamInterface<TitleRow> {};

TEST_P(NewsTitle, ATitleBringsItsBadgeAndMovesTheTextDown) {
    const TitleRow& row = GetParam();
    // Both rows open a form from this reached set.
    world.reach({1, 2}, 2);
    open(row.form);
    EXPECT_TRUE(news->isVisible());
    EXPECT_EQ(news->titleBadge()->isVisible(), row.titled);
    EXPECT_EQ(news->titleLabel()->isVisible(), row.titled);
    EXPECT_EQ(news->textBelowTitle()->isVisible(), row.titled);
    EXPECT_EQ(news->textWithoutTitle()->isVisible(), !row.titled);
    if (row.titled) {
        EXPECT_EQ(news->titleLabel()->text(), "news " + std::to_string(row.form));
    }
    const std::string f = std::to_string(row.form);
    // For form 2 this expects "\n\na2\n\nb2", the same shape that joinTexts gives.
    EXPECT_EQ(shownText()->text(), "\n\na" + f + "\n\nb" + f);
    EXPECT_EQ(shownText()->position(), row.textAt);
}

INSTANTIATE_TEST_SUITE_P(Cases, NewsTitle,
                         ::testing::Values(TitleRow{"titled", 1, true, {356, 425}},
                                           TitleRow{"untitled", 2, false, {351, 450}}),
                         [](const ::testing::TestParamInfo<TitleRow>& param) { return std::string(param.param.name); });

// page() is an index into the reached forms, not a form number. With {1, 2, 4} form 4 is the third
// entry, so its page is 2, and one step left gives form 2 because 3 was not reached.
TEST_F(NewsTest, OpensOnThePayloadsFormAndPagesOverTheReachedForms) {
    world.reach({1, 2, 4}, 4);
    open(4);
    EXPECT_EQ(news->page(), 2);
    EXPECT_EQ(news->form(), 4);
    EXPECT_TRUE(news->leftMenu()->isVisible());
    EXPECT_FALSE(news->rightMenu()->isVisible());
    world.press(news->leftMenu());
    EXPECT_EQ(news->form(), 2);
    EXPECT_EQ(shownText()->text(), "\n\na2\n\nb2");
    // Form 2 has no title and form 1 has one, so the badge must be decided again at each turn.
    EXPECT_FALSE(news->titleBadge()->isVisible());
    world.press(news->leftMenu());
    EXPECT_EQ(news->form(), 1);
    EXPECT_FALSE(news->leftMenu()->isVisible());
    EXPECT_TRUE(news->rightMenu()->isVisible());
    EXPECT_TRUE(news->titleBadge()->isVisible());
}

TEST_F(NewsTest, ClosingReturnsToTheMainSceneNotToTheBook) {
    open(1);
    // Drops what the opening recorded, because the whole event list is compared below.
    world.clearEvents();
    world.press(news->closeMenu());
    // The event is still missing after 0.1 s and present after 0.3 s, so it comes delayed.
    world.step(framesOf(0.1));
    EXPECT_EQ(world.count("CLOSENEWS"), 0);
    world.stepSeconds(0.2);
    EXPECT_EQ(world.eventNames(), std::vector<std::string>{"CLOSENEWS"});
    EXPECT_FALSE(news->isVisible());
}

TEST_F(NewsTest, AnOwedReviewTakesOverAtTheClose) {
    SaveKeys::reviewOwed().set(true);
    open(1);
    world.clearEvents();
    world.press(news->closeMenu());
    EXPECT_FALSE(news->isVisible());
    EXPECT_EQ(world.eventNames(), std::vector<std::string>{"OPENREVIEW"});
    EXPECT_EQ(world.stringPayloadOf("OPENREVIEW"), "1");
    world.stepSeconds(0.5);
    // Half a second is longer than the ordinary close takes, so the event is absent and not merely
    // late.
    EXPECT_EQ(world.count("CLOSENEWS"), 0);
}

}  // namespace
}  // namespace menus_test
