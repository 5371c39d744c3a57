// The book: its pages over the reached forms, opened on the current form;
// the arrows at the ends; the news, share and close buttons, and the review
// prompt's hand-over.
#include "MenusWorld.h"
#include "app/Events.h"

#include "dialogs/BookLayer.h"
#include "save/SaveKeys.h"

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

namespace menus_test {
namespace {

// Drives a real book layer through a test world: the saved forms are set, the opening event is
// posted, buttons are pressed, and the results are read from the book, the event log and the
// recorded host calls. Tests that care about the page call reach() before open(), because the book
// is expected to take its pages and its starting page from the state saved at that moment. Later
// presses act on the page then on show, not on the current form. Tests that compare the whole
// event log clear it after opening, so that only what the press caused remains.
class BookTest : public ::testing::Test {
protected:
    void SetUp() override {
        book = world.show(BookLayer::create());
        ASSERT_NE(book, nullptr);
    }
    void open(engine::Event::Payload payload = {}) {
        // The event goes out untyped so that a payload of another kind can travel with it, as the
        // test with a string payload needs. The default is an empty payload.
        world.post(testsupport::untyped(Events::openBook), std::move(payload));
        world.step();
    }
    // What the page shows: form, title, text, picture, arrows.
    void expectPage(int form, bool left, bool right) {
        EXPECT_EQ(book->storyNumber(), form);
        EXPECT_EQ(book->titleLabel()->text(), "title " + std::to_string(form));
        EXPECT_EQ(book->textLabel()->text(), "text " + std::to_string(form));
        char picture[64];
        // Form numbers are padded to two digits: form 3 gives "character/character_03_1.png" and
        // form 12 gives "character/character_12_1.png". Both fit easily in the 64 bytes.
        std::snprintf(picture, sizeof picture, "character/character_%02d_1.png", form);
        EXPECT_EQ(imageOf(*book->picture()), picture);
        EXPECT_EQ(book->leftMenu()->isVisible(), left) << "left arrow on form " << form;
        EXPECT_EQ(book->rightMenu()->isVisible(), right) << "right arrow on form " << form;
    }

    World world;
    // Set by SetUp and never deleted by the fixture. A null result stops the test there, before
    // any body dereferences it.
    BookLayer* book = nullptr;
};

// Nothing is opened here, so these are the values the layer has straight from create(). The
// buttons must be locked as well as hidden.
TEST_F(BookTest, BuiltHiddenWithItsButtonsLocked) {
    EXPECT_FALSE(book->isVisible());
    EXPECT_FALSE(book->closeMenu()->isEnabled());
    EXPECT_FALSE(book->newsMenu()->isEnabled());
    EXPECT_FALSE(book->shareMenu()->isEnabled());
    EXPECT_EQ(book->closeMenu()->position(), (engine::Point{580, 835}));
    EXPECT_EQ(book->newsMenu()->position(), (engine::Point{550, 650}));
    EXPECT_EQ(book->leftMenu()->position(), (engine::Point{50, 200}));
    EXPECT_EQ(book->rightMenu()->position(), (engine::Point{590, 200}));
    EXPECT_FLOAT_EQ(book->picture()->scaleX(), 0.7f);
}

TEST_F(BookTest, OpensOnTheCurrentFormAndPagesBackToTheFirst) {
    // Form 4 is left out on purpose. Pages count the reached forms from 0, so form 5 lands on page
    // 3 and not on page 4.
    world.reach({1, 2, 3, 5}, 5);
    open();
    EXPECT_TRUE(book->isVisible());
    EXPECT_TRUE(book->closeMenu()->isEnabled());
    EXPECT_EQ(book->page(), 3);
    EXPECT_EQ(book->lastPage(), 3);
    // Four of twelve forms is 33.3 percent, and the fraction is dropped.
    EXPECT_EQ(book->progressLabel()->text(), "進行度 33％");
    expectPage(5, true, false);
    // Three presses walk pages 2, 1 and 0, going from form 5 straight to form 3. Only form 1 loses
    // the left arrow, while the right one is back as soon as the last page is left.
    for (int form : {3, 2, 1}) {
        world.press(book->leftMenu());
        expectPage(form, form != 1, true);
    }
    world.press(book->leftMenu());
    expectPage(1, false, true);  // the hidden arrow takes no touch
    world.press(book->rightMenu());
    expectPage(2, true, true);
}

// One saved state and the opening expected from it. The page is the zero-based place of the
// current form among the reached ones: with forms 1, 3 and 4 reached, form 3 is on page 1. The
// left arrow belongs to pages above 0, the right one to pages before the last.
struct OpenRow {
    const char* name;
    std::vector<int> reached;
    int current;
    int page;
    bool left;
    bool right;
};

class BookOpening : public BookTest, public ::testing::WithParamInterface<OpenRow> {};

TEST_P(BookOpening, ThePageOfTheCurrentFormWithArrowsOnlyWhereThereAreMorePages) {
    const OpenRow& row = GetParam();
    world.reach(row.reached, row.current);
    open();
    EXPECT_EQ(book->page(), row.page);
    expectPage(row.current, row.left, row.right);
}

// In the last row ten forms are reached, so form 12 sits on page 9 although its number would
// suggest 11. The row names become part of the test names, so they must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, BookOpening,
    ::testing::Values(OpenRow{"only_form_1", {1}, 1, 0, false, false},
                      OpenRow{"first_of_three", {1, 3, 4}, 1, 0, false, true},
                      OpenRow{"middle_of_three", {1, 3, 4}, 3, 1, true, true},
                      OpenRow{"all_twelve_at_9", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 9, 8, true, true},
                      OpenRow{"last_final_form", {1, 2, 3, 4, 5, 6, 7, 8, 9, 12}, 12, 9, true, false}),
    [](const ::testing::TestParamInfo<OpenRow>& param) { return std::string(param.param.name); });

// Form 3 is reached and has a page of its own, so a book that followed the payload would show it
// and fail here.
TEST_F(BookTest, APayloadNamingAnotherStoryStillOpensOnTheCurrentForm) {
    world.reach({1, 2, 3}, 2);
    open(std::string("3"));
    expectPage(2, true, true);
}

TEST_F(BookTest, EveryOpeningCountsTheFormsReachedSinceTheLast) {
    world.reach({1}, 1);
    open();
    world.press(book->closeMenu());
    // Half a second outlasts the short delay of a plain close, so the second opening starts from a
    // book that has finished closing.
    world.stepSeconds(0.5);
    world.reach({1, 2}, 2);
    open();
    // The first opening had one page only. The new count and 16％ (2 of 12, cut down from 16.7)
    // show that the pages are worked out again, not kept.
    EXPECT_EQ(book->lastPage(), 1);
    EXPECT_EQ(book->progressLabel()->text(), "進行度 16％");
    expectPage(2, true, false);
}

struct CloseRow {
    const char* name;
    bool reviewOwed;
};

class BookClose : public BookTest, public ::testing::WithParamInterface<CloseRow> {};

TEST_P(BookClose, ClosesOrHandsOverToTheReviewPrompt) {
    SaveKeys::reviewOwed().set(GetParam().reviewOwed);
    open();
    // Drops the opening event, so the exact comparisons below see only what the close button
    // causes.
    world.clearEvents();
    world.press(book->closeMenu());
    EXPECT_FALSE(book->isMenuEnabled());
    // With a review owed, the book vanishes in the frame of the press and passes on the string
    // "1". Waiting half a second, longer than a plain close takes, shows that no late "CLOSEBOOK"
    // follows.
    if (GetParam().reviewOwed) {
        EXPECT_FALSE(book->isVisible()) << "hidden at once";
        EXPECT_EQ(world.eventNames(), std::vector<std::string>{"OPENREVIEW"});
        EXPECT_EQ(world.stringPayloadOf("OPENREVIEW"), "1");
        world.stepSeconds(0.5);
        EXPECT_EQ(world.count("CLOSEBOOK"), 0);
    } else {
        // The plain close is delayed: nothing has been posted after 0.1 s, and the event is there
        // by 0.3 s. The two checks bracket the pause without fixing its exact length.
        world.step(framesOf(0.1));
        EXPECT_EQ(world.count("CLOSEBOOK"), 0);
        world.stepSeconds(0.2);
        EXPECT_EQ(world.eventNames(), std::vector<std::string>{"CLOSEBOOK"});
        EXPECT_FALSE(book->isVisible());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, BookClose,
                         ::testing::Values(CloseRow{"plain", false}, CloseRow{"review_owed", true}),
                         [](const ::testing::TestParamInfo<CloseRow>& param) { return std::string(param.param.name); });

TEST_F(BookTest, TheNewsButtonHandsOverWithThePagesForm) {
    world.reach({1, 3, 4}, 4);
    open();
    // Turning from form 4 back to form 3 makes the page differ from the current form, so the
    // payload 3 below can only come from the page on show.
    world.press(book->leftMenu());
    world.clearEvents();
    world.press(book->newsMenu());
    // A fatal check, because the next line reads the front of the event list and expects an int
    // payload there.
    ASSERT_EQ(world.eventNames(), std::vector<std::string>{"OPENNEWS"});
    EXPECT_EQ(std::get<int>(world.events().front().payload), 3);
    EXPECT_FALSE(book->isVisible());
    EXPECT_FALSE(book->isMenuEnabled());
    world.stepSeconds(0.5);
    EXPECT_EQ(world.count("CLOSEBOOK"), 0) << "the news ends the visit";
}

TEST_F(BookTest, SharesThePageShownAndStaysOpen) {
    world.reach({1, 3, 4}, 1);
    open();
    world.press(book->rightMenu());  // the second page: form 3
    const auto buttons = book->shareMenu()->children();
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0]->tag(), BookLayer::kLineTag);
    EXPECT_EQ(buttons[1]->tag(), BookLayer::kTwitterTag);
    // Side by side, centred on the row's place.
    const engine::Size right = buttons[1]->contentSize();
    // The left edge of the first button and the right edge of the second must lie equally far from
    // x = 320. If one edge were at 200, the other would have to be at 440.
    EXPECT_FLOAT_EQ(buttons[0]->toScene({0, 0}).x - 320, 320 - buttons[1]->toScene({right.width, 0}).x);

    // Tapped in the opposite order to the children, so the recorded calls must follow the taps.
    // The form passed is 3, the page on show, though the current form is 1; the "line" call gets
    // the words alone.
    world.tapNode(*buttons[1]);
    world.tapNode(*buttons[0]);
    ASSERT_EQ(world.host().calls().size(), 2u);
    EXPECT_EQ(world.host().calls()[0].name, "twitter");
    EXPECT_EQ(world.host().calls()[0].args, (std::vector<std::string>{"tweet words\n", "false", "3"}));
    EXPECT_EQ(world.host().calls()[1].name, "line");
    EXPECT_EQ(world.host().calls()[1].args, std::vector<std::string>{"line words"});
    EXPECT_TRUE(book->isVisible());
    EXPECT_TRUE(book->isMenuEnabled());
}

}  // namespace
}  // namespace menus_test
