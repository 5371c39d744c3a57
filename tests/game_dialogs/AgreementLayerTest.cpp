// The terms of use: paragraphs read once in key order, a drag that scrolls
// them within the column's height (a short column cannot be dragged away),
// and the scroll position kept between openings.
#include "dialogs/AgreementLayer.h"
#include "app/Events.h"

#include "MenusWorld.h"

#include "engine/scene/Label.h"

namespace menus_test {
namespace {

// Builds the terms dialog from a list written by the test, opens it by event and reads back its
// labels and scroll offset. The list is loaded at the first opening, so build() has to write it
// before open() is called. Drags move the text container, whose y is the scroll, between 0 and the
// part of the column that does not fit on the screen. Closing stops the drags but keeps both the
// text and the offset for the next opening.
class TermsTest : public ::testing::Test {
protected:
    void build(const std::vector<std::string>& paragraphs) {
        world.content().writeList("Agreement.plist", termsListBody(paragraphs));
        terms = world.show(AgreementLayer::create());
        ASSERT_NE(terms, nullptr);
    }
    void open() {
        // The dialog opens in answer to the event, as in the game, and the frame after it lets the
        // opening take effect.
        world.post(Events::openAgreement);
        world.step();
    }
    std::vector<engine::Label*> paragraphs() const {
        std::vector<engine::Label*> out;
        // Only labels are collected, in child order, so other nodes in the container do not
        // disturb the count.
        for (engine::Node* child : terms->textContainer()->children())
            if (auto* label = dynamic_cast<engine::Label*>(child)) out.push_back(label);
        return out;
    }
    // Zero is the top of the text. Positive values mean the column has moved up.
    float scroll() const { return terms->textContainer()->position().y; }
    // Drags `dy` points up (negative: down) in the middle of the screen.
    void dragUp(float dy) { world.drag({320, 400}, {320, 400 + dy}); }

    World world;
    AgreementLayer* terms = nullptr;
};

// Long enough to run past the bottom of the screen several times over.
std::vector<std::string> longTerms() {
    // Twelve paragraphs of four 60-letter words each, with spaces between the words where a line
    // can wrap.
    return std::vector<std::string>(12, std::string(60, 'x') + " " + std::string(60, 'y') + " " +
                                            std::string(60, 'z') + " " + std::string(60, 'w'));
}

TEST_F(TermsTest, NothingIsReadBeforeTheFirstOpening) {
    build({"first", "heading", "third"});
    EXPECT_FALSE(terms->isVisible());
    EXPECT_FALSE(terms->isTextBuilt());
    EXPECT_TRUE(paragraphs().empty());
    EXPECT_EQ(terms->closeMenu()->position(), (engine::Point{590, 910}));
    EXPECT_EQ(terms->closeMenu()->parent(), terms) << "the close button does not scroll";
}

TEST_F(TermsTest, ParagraphsFollowTheirKeysDownTheScreen) {
    build({"first", "heading", "third"});
    open();
    EXPECT_TRUE(terms->isVisible());
    EXPECT_TRUE(terms->isListeningForDrags());
    const auto labels = paragraphs();
    ASSERT_EQ(labels.size(), 3u);
    // Distance from the top of the screen, while node positions count from the bottom. A first
    // label 40 high has its middle at 960 - (100 + 20) = 840, and the next one starts at 100 + 40
    // + 30 = 170.
    float top = 100;
    const char* texts[] = {"first", "heading", "third"};
    for (std::size_t i = 0; i < labels.size(); ++i) {
        EXPECT_EQ(labels[i]->text(), texts[i]);
        const float height = labels[i]->contentSize().height;
        EXPECT_EQ(labels[i]->contentSize().width, 580);
        EXPECT_GT(height, 0);
        EXPECT_FLOAT_EQ(labels[i]->position().x, 320);
        EXPECT_FLOAT_EQ(labels[i]->position().y, 960 - (top + height / 2)) << texts[i];
        top += height + 30;
    }
    // The content height includes the 100 above the first paragraph and the gap of 30 after the
    // last one.
    EXPECT_FLOAT_EQ(terms->contentHeight(), top);
}

struct ScrollRow {
    const char* name;
    bool longText;
    float dragUp;
    bool toTheEnd;  // expected: the column's end; otherwise expected y below
    float expectedY;
};

class TermsScroll : public TermsTest, public ::testing::WithParamInterface<ScrollRow> {};

TEST_P(TermsScroll, TheColumnFollowsTheFingerWithinItsRange) {
    const ScrollRow& row = GetParam();
    build(row.longText ? longTerms() : std::vector<std::string>{"short", "heading", "terms"});
    open();
    if (row.longText) {
        // Above 1920 the scroll range is more than 960, so the drag of 300 cannot meet the end by
        // accident.
        ASSERT_GT(terms->contentHeight(), 960 * 2);
    }
    dragUp(row.dragUp);
    // The furthest scroll puts the column's end at the bottom of the 960-high screen: a column of
    // 2500 stops at 1540.
    const float expected = row.toTheEnd ? terms->contentHeight() - 960 : row.expectedY;
    EXPECT_FLOAT_EQ(scroll(), expected);
}

// Short columns fit on the screen, so their range is empty and both directions leave them at 0.
// The row names become test names, which is why they use only letters and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, TermsScroll,
    ::testing::Values(ScrollRow{"long_up_a_little", true, 300, false, 300},
                      ScrollRow{"long_down_at_the_top", true, -300, false, 0},
                      ScrollRow{"long_up_past_the_end", true, 5000, true, 0},
                      ScrollRow{"short_up", false, 300, false, 0}, ScrollRow{"short_down", false, -300, false, 0}),
    [](const ::testing::TestParamInfo<ScrollRow>& param) { return std::string(param.param.name); });

TEST_F(TermsTest, ASecondOpeningKeepsTheTextAndItsScroll) {
    build(longTerms());
    open();
    dragUp(400);
    world.press(terms->closeMenu());
    // Drags are refused from the press on, before the pause has passed and the close event is
    // posted.
    EXPECT_FALSE(terms->isListeningForDrags());
    world.step(framesOf(0.1));
    EXPECT_EQ(world.count("CLOSEAGREEMENT"), 0);
    world.stepSeconds(0.2);
    EXPECT_EQ(world.count("CLOSEAGREEMENT"), 1);
    EXPECT_FALSE(terms->isVisible());

    // A changed list on disk makes a second read visible: it would leave one paragraph instead of
    // twelve.
    world.content().writeList("Agreement.plist", termsListBody({"changed"}));
    open();
    EXPECT_EQ(paragraphs().size(), 12u) << "the list is read once";
    EXPECT_FLOAT_EQ(scroll(), 400);
}

TEST_F(TermsTest, AMissingListShowsAnEmptyColumnThatStillCloses) {
    // build() would write the list again, so this test removes the file and creates the dialog
    // itself.
    std::filesystem::remove(world.content().root() / "Lists" / "Agreement.plist");
    terms = world.show(AgreementLayer::create());
    ASSERT_NE(terms, nullptr);
    open();
    EXPECT_TRUE(paragraphs().empty());
    dragUp(200);
    // With no paragraphs there is nothing beyond the screen, so the drag of 200 is held at 0.
    EXPECT_FLOAT_EQ(scroll(), 0);
    world.press(terms->closeMenu());
    world.stepSeconds(0.3);
    EXPECT_EQ(world.count("CLOSEAGREEMENT"), 1);
}

}  // namespace
}  // namespace menus_test
