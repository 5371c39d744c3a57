// Keyboard focus: where a move leads among boxes, which buttons may be
// focused, and the ring: a first key only shows it, a press presses, it
// follows a dialog opened above and comes back when the dialog closes.
#include "RecordingRenderer.h"
#include "support/CoreWorld.h"

#include "engine/scene/Focus.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using engine::Button;
using engine::FocusMove;
using engine::FocusRing;
using engine::Menu;
using engine::Rect;

constexpr engine::Size kCanvas{640, 960};

// All boxes share one size, so differences between their corners equal differences between their
// centres, and the distances below can be read straight from the arguments.
Rect box(float x, float y) { return Rect{{x, y}, {100, 50}}; }

// Going down from box 0, box 1 costs 200, while box 3 costs 180 plus twice 300, or 780, although
// it is nearer in height. Going left from box 3, box 1 costs 300 plus twice 20, or 340, against
// 660 for box 0 and 740 for box 2.
TEST(MoveFocus, GoesToTheNearestBoxThatWayCountingSidewaysDouble) {
    // A column of three on the left, one box on the right at the middle's height.
    const std::vector<Rect> boxes = {box(0, 600), box(0, 400), box(0, 200), box(300, 420)};
    // An index of -1 means no box, both as the start and as the answer. Directional moves stop at
    // the edge with -1, while next and previous wrap round the list.
    const struct {
        int from;
        FocusMove move;
        int to;
    } cases[] = {
        {-1, FocusMove::down, 0},   // nothing focused: the first
        {0, FocusMove::down, 1},    // the next one down, not the far right one
        {1, FocusMove::down, 2},
        {2, FocusMove::down, -1},   // nothing further down
        {2, FocusMove::up, 1},
        {1, FocusMove::right, 3},
        {3, FocusMove::left, 1},    // the nearest in height
        {0, FocusMove::left, -1},
        {3, FocusMove::next, 0},    // Tab goes round
        {0, FocusMove::previous, 3},
        {1, FocusMove::next, 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(engine::moveFocus(boxes, c.from, c.move), c.to) << "from " << c.from;
    }
    // With no boxes there is nothing to wrap round to, so even next must answer -1.
    EXPECT_EQ(engine::moveFocus({}, -1, FocusMove::next), -1);
}

// A menu of buttons, each 100 x 50 at a given point, counting its presses.
struct Buttons {
    // The menu and the buttons are plain pointers into the tree that owns them, valid only as long
    // as the parent keeps them.
    Menu* menu = nullptr;
    std::vector<Button*> buttons;
    // Shared with the button handlers, which each hold a copy of the pointer. The struct can
    // therefore be returned and copied while presses still land in the same list.
    std::shared_ptr<std::vector<std::string>> pressed = std::make_shared<std::vector<std::string>>();
};

Buttons addButtons(engine::Node& parent, const std::vector<std::pair<std::string, engine::Point>>& named) {
    Buttons made;
    made.menu = parent.addChild(std::make_unique<Menu>());
    for (const auto& [name, at] : named) {
        auto button = std::make_unique<Button>([pressed = made.pressed, name = name](Button&) { pressed->push_back(name); });
        button->setContentSize({100, 50});
        button->setPosition(at);
        // Kept in the order of the argument, so tests can refer to a button by its place in the
        // list they passed.
        made.buttons.push_back(made.menu->addChild(std::move(button)));
    }
    return made;
}

TEST(UsableButtons, AreThoseATouchCouldPressInDrawOrder) {
    testsupport::CoreWorld world;
    engine::Scene* scene = world.runScene();
    // Positions are button centres: the one at x 900 starts at 850, beyond the canvas width of
    // 640, so no part of it can be touched.
    Buttons shown = addButtons(*scene, {{"a", {100, 100}}, {"disabled", {200, 100}}, {"hidden", {300, 100}},
                                        {"off the canvas", {900, 100}}, {"b", {400, 100}}});
    shown.buttons[1]->setEnabled(false);
    shown.buttons[2]->setVisible(false);
    Buttons off = addButtons(*scene, {{"in a disabled menu", {100, 300}}});
    // The button itself stays enabled; disabling the menu alone must be enough to leave it out.
    off.menu->setEnabled(false);
    auto loose = std::make_unique<Button>(nullptr);  // not in a menu: no touch reaches it
    loose->setContentSize({100, 50});
    scene->addChild(std::move(loose));

    const std::vector<Button*> usable = engine::usableButtons(*scene, kCanvas);
    ASSERT_EQ(usable.size(), 2u);
    EXPECT_EQ(usable[0], shown.buttons[0]);
    EXPECT_EQ(usable[1], shown.buttons[4]);
}

// A scene with two buttons, one above the other, and a ring that asks the fixture for its
// candidates. Opening or hiding the dialog is therefore all a test does to change what the ring
// may focus.
class FocusRingTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = world.runScene();
        main = addButtons(*scene, {{"top", {320, 600}}, {"bottom", {320, 300}}});
        ring = scene->addChild(std::make_unique<FocusRing>([this] {
            engine::FocusCandidates candidates;
            // Chosen anew at each call: a visible dialog replaces the scene as scope, so buttons
            // under it are not offered, and hiding it brings the scene's own buttons back.
            const engine::Node* scope = dialog && dialog->isVisible() ? dialog : scene;
            candidates.scope = scope;
            for (Button* button : engine::usableButtons(*scope, kCanvas))
                candidates.targets.push_back(engine::buttonTarget(*button, kCanvas));
            return candidates;
        }));
    }
    // A dialog above the scene with one button.
    Buttons openDialog() {
        // Setting the member is what makes the candidate function switch scope; the ring itself is
        // not told.
        dialog = scene->addChild(std::make_unique<engine::Layer>());
        return addButtons(*dialog, {{"dialog", {320, 480}}});
    }

    testsupport::CoreWorld world;
    engine::Scene* scene = nullptr;
    engine::Node* dialog = nullptr;
    Buttons main;
    FocusRing* ring = nullptr;
};

TEST_F(FocusRingTest, TheFirstKeyOnlyShowsTheRingAndTheNextPresses) {
    EXPECT_FALSE(ring->isVisible());
    // Pressing with the ring hidden only puts it on the first button. The second press, after a
    // move, is the one that reaches a handler.
    ring->press();
    EXPECT_EQ(ring->focused(), main.buttons[0]);
    EXPECT_TRUE(ring->isVisible());
    EXPECT_TRUE(main.pressed->empty()) << "nothing is pressed unseen";
    ring->move(FocusMove::down);
    EXPECT_EQ(ring->focused(), main.buttons[1]);
    ring->press();
    EXPECT_EQ(*main.pressed, (std::vector<std::string>{"bottom"}));
    // The ring surrounds its button, a margin away.
    EXPECT_EQ(ring->position().x, 320 - 50 - FocusRing::kMargin);
    // The button is 100 x 50 and centred on its position, so its left edge is at 320 - 50, and the
    // margin is added on both sides of the height.
    EXPECT_EQ(ring->contentSize().height, 50 + 2 * FocusRing::kMargin);
}

TEST_F(FocusRingTest, ADisabledButtonKeepsTheRingButIsNotPressed) {
    ring->press();
    main.buttons[0]->setEnabled(false);
    // One step lets the ring look at its candidates again. The disabled button is no longer among
    // them, yet the ring must not jump to the other one.
    world.frames(1);
    EXPECT_EQ(ring->focused(), main.buttons[0]) << "it only waits, as during a page's slide";
    ring->press();
    EXPECT_TRUE(main.pressed->empty());
    ring->move(FocusMove::down);
    EXPECT_EQ(ring->focused(), main.buttons[1]) << "moves start from where the ring is";
}

TEST_F(FocusRingTest, ADialogAboveTakesTheRingAndGivesItBackWhenItCloses) {
    ring->press();
    ring->move(FocusMove::down);
    Buttons above = openDialog();
    // No key is pressed here: the ring moves to the dialog during the frame step. The same holds
    // for the way back after the dialog is hidden.
    world.frames(1);
    EXPECT_EQ(ring->focused(), above.buttons[0]);
    ring->press();
    EXPECT_EQ(*above.pressed, (std::vector<std::string>{"dialog"}));
    dialog->setVisible(false);
    world.frames(1);
    // The ring had been moved to the bottom button before the dialog opened, so landing on the
    // first button would show that the scene's focus was forgotten.
    EXPECT_EQ(ring->focused(), main.buttons[1]) << "back on the button that opened the dialog";
}

TEST_F(FocusRingTest, ATouchRestsTheRingAndTheNextKeyShowsItWhereItWas) {
    ring->press();
    ring->move(FocusMove::down);
    // Resting hides the ring and reports nothing focused, but the place is remembered. Clearing,
    // further down, drops the place too, so the next key starts from the first button.
    ring->rest();
    EXPECT_FALSE(ring->isVisible());
    EXPECT_EQ(ring->focused(), nullptr);
    // From the bottom button, up would lead to the top one; staying on the bottom shows that this
    // key was spent on showing the ring.
    ring->move(FocusMove::up);
    EXPECT_EQ(ring->focused(), main.buttons[1]) << "shown, not moved";
    ring->clear();
    ring->move(FocusMove::up);
    EXPECT_EQ(ring->focused(), main.buttons[0]) << "after clear, from the first again";
}

TEST_F(FocusRingTest, TheRingIsDrawnOnlyWhileItSurroundsSomething) {
    coretest::RecordingRenderer renderer;
    // Drawn directly, without the stage, so the ring itself has to decide that there is nothing to
    // draw before it has a target.
    ring->draw(renderer, engine::Transform::identity(), 255);
    EXPECT_TRUE(renderer.calls.empty());
    ring->press();
    ring->draw(renderer, engine::Transform::identity(), 255);
    EXPECT_EQ(renderer.calls.size(), 8u) << "an outer and an inner frame of four sides";
}

TEST_F(FocusRingTest, WithNothingToFocusTheRingHides) {
    main.menu->setEnabled(false);
    main.menu->setVisible(false);
    // The key finds no candidates, so the ring must stay hidden with a null focus instead of
    // taking the first entry of an empty list.
    ring->press();
    EXPECT_EQ(ring->focused(), nullptr);
    EXPECT_FALSE(ring->isVisible());
}

}  // namespace
