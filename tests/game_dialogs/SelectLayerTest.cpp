// The question at form 9: intro pages, the answers and their tags and
// places, the stamps of forms reached, the sub-question, "O67X" written once
// and "CLOSESELECT" 0.2 s later; and content that cannot be shown as it
// stands, which must never leave the player stuck at form 9.
#include "StoryWorld.h"

#include "dialogs/SelectLayer.h"
#include "save/SaveKeys.h"

#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/KeyValueStore.h"

#include <algorithm>

namespace story_test {
namespace {

// The height from which the places of the answer menus are measured. An offset of 30 is a menu at
// y 510, and -110 is one at 370.
constexpr float kCentreY = 480;

// Makes one numbered entry of an "Answers" dictionary. The text in more goes unchanged inside the
// entry after "Story", which is how an answer gets a question of its own. Captions are not
// escaped, so they must be valid XML text.
std::string answer(int key, const std::string& caption, int story, const std::string& more = "") {
    return "<key>" + std::to_string(key) + "</key><dict><key>Answer</key><string>" + caption +
           "</string><key>Story</key><integer>" + std::to_string(story) + "</integer>" + more + "</dict>";
}

// The answers must come as finished key and dictionary pairs, joined with +. They are placed under
// key 9, the entry this dialog asks for.
ListFile questions(const std::string& answers, const std::string& question = "どうする？") {
    return {"Questions.plist", "<key>9</key><dict><key>Question</key><string>" + question +
                                   "</string><key>Answers</key><dict>" + answers + "</dict></dict>\n"};
}

// intro(2) gives the pages "page 1" and "page 2", and intro(0) an empty list. An empty icon name
// makes an intro without a picture.
ListFile intro(int pages, const std::string& icon = "icon_select.png") {
    std::string texts;
    for (int page = 0; page < pages; ++page) texts += "<string>page " + std::to_string(page + 1) + "</string>";
    return {"Selects.plist", "<key>9</key><dict><key>Icon</key><string>" + icon +
                                 "</string><key>Texts</key><array>" + texts + "</array></dict>\n"};
}

const std::string kThreeAnswers = answer(1, "A", 10) + answer(2, "B", 11) + answer(3, "C", 12);
// Must stay above kTwoLevel, which copies it: these strings are built in the order in which they
// are defined.
const std::string kSubQuestion = "<key>Question</key><string>どこへ？</string><key>Answers</key><dict>" +
                                 answer(1, "森", 11) + answer(2, "空", 12) + "</dict>";
// Answer 1 leads straight to form 10. Answer 2 has "Story" 99 and carries the nested question,
// whose answers lead to 11 and 12.
const std::string kTwoLevel = answer(1, "そばに", 10) + answer(2, "旅に", 99, kSubQuestion);

// Each test builds a world from its own lists, opens the dialog, turns the intro pages and presses
// answers by tag. The result shows in the chosenFinalForm key and in the events the world counts.
// Since build() may run several times in one test, the world is held by pointer and replaced.
class SelectTest : public ::testing::Test {
protected:
    void build(const std::vector<ListFile>& lists) {
        // The layer belongs to the old world's scene, so the pointer is dropped before that world
        // goes.
        layer = nullptr;
        world.reset();  // one engine at a time: the old world goes first
        // The lists go in with the world, before the layer that reads them is created.
        world = std::make_unique<World>(lists);
        layer = world->add(SelectLayer::create());
        ASSERT_NE(layer, nullptr);
    }
    // Opens the dialog and lets its buttons come on.
    void open() {
        layer->open();
        world->step();
    }
    // Gives null when the tag is absent or the node is no menu.
    engine::Menu* answerMenu(engine::Layer* page, int menuTag) const {
        return dynamic_cast<engine::Menu*>(page->childByTag(menuTag));
    }
    // Presses the button with `tag` on `page` (its menu's only button).
    void press(engine::Node* page, int buttonTag) {
        for (engine::Node* child : page->children()) {
            auto* menu = dynamic_cast<engine::Menu*>(child);
            // The pages also hold labels and stamps, which are passed over.
            if (!menu) continue;
            if (engine::Node* button = menu->childByTag(buttonTag)) {
                // Taps the button through the world instead of calling its handler, so a locked
                // menu can refuse the press. ASecondQuickPressWritesNothing depends on that.
                world->tapNode(*button);
                return;
            }
        }
        // Not fatal: the test is marked as failed but runs on.
        ADD_FAILURE() << "no button tagged " << buttonTag;
    }
    // One press per page, because the press on the last page is the one that opens the question.
    // With two pages the first press shows "page 2" and the second leaves the intro; with none
    // nothing is pressed.
    void pressNextUntilTheQuestion() {
        for (int page = 0; page < layer->pageCount(); ++page) press(layer->introPage(), SelectLayer::kNextTag);
    }
    // The tags come in child order and are compared as exact lists, so the order of the answers is
    // tested too. Every menu on the page must hold at least one button, since front() is taken
    // unchecked.
    std::vector<int> buttonTags(engine::Layer* page) const {
        std::vector<int> tags;
        for (engine::Node* child : page->children())
            if (auto* menu = dynamic_cast<engine::Menu*>(child)) tags.push_back(menu->children().front()->tag());
        return tags;
    }

    std::unique_ptr<World> world;
    SelectLayer* layer = nullptr;
};

TEST_F(SelectTest, ThreeAnswersLeadToTheirFormsAndTheSecondWritesElevenThenCloses) {
    build({questions(kThreeAnswers), intro(2)});
    EXPECT_FALSE(layer->isVisible());
    EXPECT_FALSE(layer->isMenuEnabled());
    EXPECT_FALSE(layer->isTwoLevel());
    // A first-level button is tagged 1000 plus the answer's "Story", so 1011 leads to form 11.
    EXPECT_EQ(buttonTags(layer->questionPage()), (std::vector<int>{1010, 1011, 1012}));
    // Three answers start 30 above the centre and go down in steps of 70: 30, -40, -110.
    const float offsets[] = {30, -40, -110};
    for (int i = 0; i < 3; ++i) {
        engine::Menu* menu = answerMenu(layer->questionPage(), SelectLayer::kAnswerMenuTag + i);
        ASSERT_NE(menu, nullptr) << i;
        EXPECT_FLOAT_EQ(menu->position().y - kCentreY, offsets[i]) << i;
    }
    EXPECT_TRUE(layer->subQuestionPage()->children().empty());

    open();
    EXPECT_TRUE(layer->isVisible());
    EXPECT_TRUE(layer->introPage()->isVisible());
    EXPECT_FALSE(layer->questionPage()->isVisible());
    EXPECT_EQ(layer->pictureText()->text(), "page 1");
    pressNextUntilTheQuestion();
    EXPECT_FALSE(layer->introPage()->isVisible());
    EXPECT_TRUE(layer->questionPage()->isVisible());

    // Cleared so that the 11 read after the press can only come from that press.
    SaveKeys::chosenFinalForm().set(0);
    const long pressed = world->frame();
    press(layer->questionPage(), 1011);
    EXPECT_EQ(SaveKeys::chosenFinalForm().get(), 11);
    // The card is hidden one frame after the press, well before CLOSESELECT is posted.
    world->step();
    EXPECT_FALSE(layer->isVisible());
    world->stepSeconds(0.5);
    EXPECT_EQ(world->count("CLOSESELECT"), 1);
    // The delay is counted in frames from the press, and two frames either way are accepted.
    EXPECT_NEAR(static_cast<double>(world->firstFrameOf("CLOSESELECT") - pressed), 0.2 * kFramesPerSecond, 2.0);
    EXPECT_FALSE(layer->subQuestionPage()->isVisible());
}

TEST_F(SelectTest, TheIntroTurnsPageByPageAndAOnePageIntroGoesStraightOn) {
    build({questions(kThreeAnswers), intro(3)});
    open();
    EXPECT_EQ(layer->pageCount(), 3);
    press(layer->introPage(), SelectLayer::kNextTag);
    EXPECT_EQ(layer->page(), 1);
    EXPECT_EQ(layer->getSelect(), "page 2");
    EXPECT_EQ(layer->pictureText()->text(), "page 2");
    // Both labels get the text of the page. Which of them is seen depends on the picture: the
    // narrow one with an icon, the wide one without.
    EXPECT_EQ(layer->wideText()->text(), "page 2");
    EXPECT_TRUE(layer->picture()->isVisible());
    EXPECT_TRUE(layer->pictureText()->isVisible());
    EXPECT_FALSE(layer->wideText()->isVisible());

    // A new world with no icon and a single page, so one press of the next button must reach the
    // question.
    build({questions(kThreeAnswers), intro(1, "")});
    open();
    EXPECT_FALSE(layer->picture()->isVisible());
    EXPECT_TRUE(layer->wideText()->isVisible());
    press(layer->introPage(), SelectLayer::kNextTag);
    EXPECT_TRUE(layer->questionPage()->isVisible());
}

// The dialog is built anew for each final answer, because an answer ends it.
TEST_F(SelectTest, TheSubQuestionOpensWithoutWritingAndItsAnswersWriteTheirForms) {
    for (int chosen : {11, 12}) {
        build({questions(kTwoLevel), intro(1)});
        EXPECT_TRUE(layer->isTwoLevel());
        // 1099 is 1000 plus the "Story" 99. Second-level buttons count from 2000 instead, so form
        // 11 is 2011 there.
        EXPECT_EQ(buttonTags(layer->questionPage()), (std::vector<int>{1010, 1099}));
        EXPECT_EQ(buttonTags(layer->subQuestionPage()), (std::vector<int>{2011, 2012}));
        // Two answers start at the centre, not 30 above it, with the same step of 70. The menus
        // are tagged by position, from 3000 on the first page, while the buttons inside carry the
        // form.
        EXPECT_FLOAT_EQ(answerMenu(layer->questionPage(), 3000)->position().y - kCentreY, 0);
        EXPECT_FLOAT_EQ(answerMenu(layer->questionPage(), 3001)->position().y - kCentreY, -70);
        EXPECT_FLOAT_EQ(answerMenu(layer->subQuestionPage(), 4001)->position().y - kCentreY, -70);
        open();
        pressNextUntilTheQuestion();
        SaveKeys::chosenFinalForm().set(0);
        press(layer->questionPage(), 1099);
        // The key still holds the 0 set above: 99 must never be saved as a form.
        EXPECT_EQ(SaveKeys::chosenFinalForm().get(), 0);
        EXPECT_FALSE(layer->questionPage()->isVisible());
        EXPECT_TRUE(layer->subQuestionPage()->isVisible());
        press(layer->subQuestionPage(), 2000 + chosen);
        EXPECT_EQ(SaveKeys::chosenFinalForm().get(), chosen);
        world->stepSeconds(0.5);
        EXPECT_EQ(world->count("CLOSESELECT"), 1);
    }
}

TEST_F(SelectTest, InTheTwoLevelCaseAnotherFirstAnswerWritesItsFormDirectly) {
    build({questions(kTwoLevel), intro(1)});
    open();
    pressNextUntilTheQuestion();
    press(layer->questionPage(), 1010);
    EXPECT_EQ(SaveKeys::chosenFinalForm().get(), 10);
    EXPECT_FALSE(layer->subQuestionPage()->isVisible());
}

// The stamp at index i belongs to the answer at index i, here form 10 + i, so with only form 12
// reached only index 2 shows.
TEST_F(SelectTest, OnlyTheStampsOfFormsReachedBeforeAreShown) {
    build({questions(kThreeAnswers), intro(1)});
    SaveKeys::formReached(10).set(false);
    SaveKeys::formReached(11).set(false);
    SaveKeys::formReached(12).set(true);
    open();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(layer->questionPage()->childByTag(SelectLayer::kStampTag + i)->isVisible(), i == 2) << i;

    // Every opening looks again.
    layer->setVisible(false);
    // The key changes after the layer was built, and the same layer is opened again, so the stamps
    // must be read in open() and not only at creation.
    SaveKeys::formReached(10).set(true);
    open();
    EXPECT_TRUE(layer->questionPage()->childByTag(SelectLayer::kStampTag)->isVisible());
    EXPECT_TRUE(layer->introPage()->isVisible()) << "each opening starts at the intro";
    EXPECT_EQ(layer->page(), 0);
}

// The first press locks the menus, and that lock, not the hiding of the card, must stop the
// second.
TEST_F(SelectTest, ASecondQuickPressWritesNothing) {
    build({questions(kThreeAnswers), intro(1)});
    open();
    pressNextUntilTheQuestion();
    press(layer->questionPage(), 1012);
    EXPECT_FALSE(layer->isMenuEnabled());
    // Wipes the 12 of the first press; a second write would show up as 10.
    SaveKeys::chosenFinalForm().set(0);
    layer->setVisible(true);  // even if the card were still on show
    press(layer->questionPage(), 1010);
    EXPECT_EQ(SaveKeys::chosenFinalForm().get(), 0);
    world->stepSeconds(0.5);
    EXPECT_EQ(world->count("CLOSESELECT"), 1);
}

// Content the dialog cannot show as it stands: what is offered instead, and
// that the question can still be answered with a final form.
struct BrokenRow {
    const char* label;
    std::vector<ListFile> lists;
    bool introShown;               // the intro page comes first
    // The first entry is the one the test presses, so it must lead to a final form directly.
    std::vector<int> offeredTags;  // the first-level buttons
    bool twoLevel;
};

class BrokenQuestion : public SelectTest, public ::testing::WithParamInterface<BrokenRow> {};

TEST_P(BrokenQuestion, LogsAndStillLetsThePlayerChooseAFinalForm) {
    const BrokenRow& row = GetParam();
    ::testing::internal::CaptureStderr();
    build(row.lists);
    open();
    // The capture spans build() and open(), so a problem may be logged in either. Reading it also
    // ends the capture.
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_GE(std::count(log.begin(), log.end(), '\n'), 1) << "one log line per problem";
    // The log has to name a list file, so that whoever edits the content can find the place.
    EXPECT_NE(log.find(".plist"), std::string::npos) << log;

    EXPECT_EQ(layer->isTwoLevel(), row.twoLevel);
    EXPECT_EQ(buttonTags(layer->questionPage()), row.offeredTags);
    EXPECT_EQ(layer->introPage()->isVisible(), row.introShown);
    // Without intro pages open() must already have put the question on show.
    if (row.introShown) pressNextUntilTheQuestion();
    ASSERT_TRUE(layer->questionPage()->isVisible());
    press(layer->questionPage(), row.offeredTags.front());
    const int chosen = static_cast<int>(SaveKeys::chosenFinalForm().get());
    // Forms 10 to 12 are the final ones, so a saved 99 or an untouched 0 fails here.
    EXPECT_TRUE(chosen >= 10 && chosen <= 12) << chosen;
    world->stepSeconds(0.5);
    EXPECT_EQ(world->count("CLOSESELECT"), 1);
}

// The second answer has "Story" 99 but no nested question to open, so it is dropped and only 1010
// is left.
const std::string kNoSubContent = answer(1, "そばに", 10) + answer(2, "旅に", 99);

// Three ways out are covered. A single bad answer is dropped and the others stay: in
// answer_without_caption entry 1 goes and B remains as 1011. With no usable answer, or no entry 9,
// the three final forms are offered. Without intro pages the dialog starts at the question.
INSTANTIATE_TEST_SUITE_P(
    Content, BrokenQuestion,
    ::testing::Values(
        // Two answers, the second "Story" 99 but without its own question: one level.
        BrokenRow{"sub_question_without_content", {questions(kNoSubContent), intro(1)}, true, {1010}, false},
        BrokenRow{"no_question_nine", {{"Questions.plist", "<key>8</key><dict/>"}, intro(1)}, true,
                  {1010, 1011, 1012}, false},
        BrokenRow{"no_intro_pages", {questions(kThreeAnswers), intro(0)}, false, {1010, 1011, 1012}, false},
        BrokenRow{"no_intro_entry", {questions(kThreeAnswers), {"Selects.plist", ""}}, false, {1010, 1011, 1012},
                  false},
        BrokenRow{"answer_without_caption",
                  {questions("<key>1</key><dict><key>Story</key><integer>10</integer></dict>" + answer(2, "B", 11)),
                   intro(1)},
                  true, {1011}, false},
        BrokenRow{"answer_without_form",
                  {questions(answer(1, "A", 10) + "<key>2</key><dict><key>Answer</key><string>B</string></dict>" +
                             answer(3, "C", 12)),
                   intro(1)},
                  true, {1010, 1012}, false},
        BrokenRow{"no_usable_answer",
                  {questions("<key>1</key><dict><key>Answer</key><string>A</string></dict>"), intro(1)}, true,
                  {1010, 1011, 1012}, false}),
    [](const ::testing::TestParamInfo<BrokenRow>& row) { return std::string(row.param.label); });

TEST_F(SelectTest, TheFinalFormsOfferedInsteadCarryTheirTitles) {
    build({{"Questions.plist", ""}, intro(1)});
    // Keeps the labels in child order, which puts the question at index 0 and the captions at 1 to
    // 3. An empty question still has its label, hence four.
    std::vector<std::string> captions;
    for (engine::Node* child : layer->questionPage()->children())
        if (auto* label = dynamic_cast<engine::Label*>(child)) captions.push_back(label->text());
    // The question text (none) first, then one caption per final form.
    ASSERT_EQ(captions.size(), 4u);
    EXPECT_EQ(captions[1], "てんしポメ");
    EXPECT_EQ(captions[3], "ほしりゅうポメ");
}

// No lists are passed in, so the content is what the world has without them. Only a minimum is
// asked of the page count, so intro pages can be added without touching this test.
TEST_F(SelectTest, TheBuiltQuestionOffersTheThreeFinalForms) {
    build({});
    EXPECT_FALSE(layer->isTwoLevel());
    EXPECT_EQ(buttonTags(layer->questionPage()), (std::vector<int>{1010, 1011, 1012}));
    open();
    EXPECT_GE(layer->pageCount(), 1);
    EXPECT_TRUE(layer->picture()->isVisible());
}

}  // namespace
}  // namespace story_test
