// Sprites, labels, buttons, menus and bars in a running headless engine over
// the fixture content: what they measure, what they draw, and which touches
// a menu takes.
#include "engine/app/Engine.h"
#include "engine/platform/Runtime.h"
#include "engine/render/Canvas.h"
#include "engine/render/FrameCache.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Stage.h"
#include "RenderTestSupport.h"

#include <cmath>
#include <limits>

namespace {

using namespace rendertest;  // the fixture colours
using engine::Color4;
using engine::Point;
using engine::Rect;
using engine::Size;

const std::string kFont = "fonts/arial.ttf";

// Each test gets its own headless runtime with an empty running scene. Tests add nodes through
// add(), then either look at the nodes or read canvas pixels, with y counted upward as in the
// scene.
class SceneNodes : public testing::Test {
protected:
    void SetUp() override {
        engine::RuntimeOptions options;
        options.resources = rendertest::kRenderFixtures;
        std::string error;
        runtime = engine::Runtime::create(options, &error);
        ASSERT_NE(runtime, nullptr) << error;
        // Sprites and buttons made from frame names find them in this cache, so the sheet has to
        // be loaded before a test builds one.
        runtime->engine().frames().addSheet("sheet.plist");
        auto owned = std::make_unique<engine::Scene>();
        // The plain pointer is taken before the move, because `owned` is empty afterwards and the
        // scene then belongs to the stage.
        scene = owned.get();
        runtime->stage().runWithScene(std::move(owned));
        runtime->stepFrame();
    }

    // Ownership passes to the scene, and the returned pointer is only borrowed. It remains usable
    // until the node is removed or the runtime goes away.
    template <class T>
    T* add(std::unique_ptr<T> node, Point at, int tag = engine::kNoTag) {
        node->setPosition(at);
        return scene->addChild(std::move(node), 0, tag);
    }

    // The scene is redrawn on each call, so a change made just before is already visible. Tests
    // that read many pixels draw once and ask the canvas directly.
    Color4 drawnAt(int x, int y) {
        runtime->drawToCanvas();
        return runtime->canvas().pixelAt(x, y);
    }

    // Both phases go to the same point with no frame stepped between them, so the result shows
    // that a press and its release are handled at once.
    void tap(Point at) {
        runtime->stage().dispatchTouch(engine::TouchPhase::began, at);
        runtime->stage().dispatchTouch(engine::TouchPhase::ended, at);
    }

    std::unique_ptr<engine::Runtime> runtime;
    engine::Scene* scene = nullptr;
};

// ---- sprites ----

TEST_F(SceneNodes, ASpriteFromAFileIsItsPictureCentredOnItsPosition) {
    // Centred on 100, the 8 by 4 picture spans x 96..104 and y 98..102. At scale 2 it spans
    // 92..108 and 96..104, so (107, 103) is its last pixel and x 108 is the first one outside.
    auto* sprite = add(engine::Sprite::fromFile("red.png"), {100, 100});  // 8 × 4
    EXPECT_EQ(sprite->contentSize(), (Size{8, 4}));
    EXPECT_EQ(sprite->boundingBox(), (Rect{{96, 98}, {8, 4}}));
    sprite->setScale(2);
    EXPECT_EQ(sprite->boundingBox(), (Rect{{92, 96}, {16, 8}}));
    EXPECT_EQ(drawnAt(92, 96), kRed);
    EXPECT_EQ(drawnAt(107, 103), kRed);
    EXPECT_EQ(drawnAt(108, 100), kBlack);
    engine::NodeDescription description;
    sprite->describe(description);
    EXPECT_EQ(description.image, "red.png");
}

// A 2 by 2 frame centred on 11 covers pixels 10 and 11 each way. Black at 12 shows that nothing of
// the neighbouring frames on the sheet leaks in.
TEST_F(SceneNodes, ASpriteFromASheetFrameShowsThatFrame) {
    auto* sprite = add(engine::Sprite::fromFrameName("green_corner.png"), {11, 11});
    EXPECT_EQ(sprite->contentSize(), (Size{2, 2}));
    EXPECT_EQ(drawnAt(10, 10), kGreen);
    EXPECT_EQ(drawnAt(11, 11), kGreen);
    EXPECT_EQ(drawnAt(12, 12), kBlack);
}

TEST_F(SceneNodes, ATextureSwapWithItsFullRectangleShowsTheWholeNewPictureInPlace) {
    auto* sprite = add(engine::Sprite::fromFile("background/white.png"), {320, 480});  // 4 × 4
    auto wide = runtime->engine().textures().load("background/wide.png");              // 8 × 2
    sprite->setTexture(wide);
    // The rectangle is set after the texture because it is measured in the new picture; content
    // size and box follow from it, while the position stays.
    sprite->setTextureRect({{0, 0}, wide->size()});
    EXPECT_EQ(sprite->position(), (Point{320, 480}));
    EXPECT_EQ(sprite->contentSize(), (Size{8, 2}));
    EXPECT_EQ(sprite->boundingBox(), (Rect{{316, 479}, {8, 2}}));
    EXPECT_EQ(drawnAt(316, 479), kGreen);
    EXPECT_EQ(drawnAt(323, 480), kGreen);
    // The old 4 by 4 picture covered this pixel, so black here proves that it is gone and not
    // merely covered by the flatter new one.
    EXPECT_EQ(drawnAt(320, 481), kBlack);
    EXPECT_EQ(drawnAt(315, 479), kBlack);
}

// The picture has red at top left, green at top right, blue at bottom left and white at bottom
// right. Mirroring swaps left and right only, so red and green change places and white comes to
// the left of the bottom row.
TEST_F(SceneNodes, AFlippedSpriteIsMirroredAndKeepsItsBox) {
    auto* sprite = add(engine::Sprite::fromFile("quad.png"), {2, 2});  // covers 0..3
    sprite->setFlippedX(true);
    EXPECT_EQ(sprite->boundingBox(), (Rect{{0, 0}, {4, 4}}));
    EXPECT_EQ(drawnAt(0, 3), kGreen);
    EXPECT_EQ(drawnAt(3, 3), kRed);
    EXPECT_EQ(drawnAt(0, 0), kWhite);
    sprite->setFlippedX(false);
    EXPECT_EQ(drawnAt(0, 3), kRed);
}

TEST_F(SceneNodes, ARotatedSpriteTurnsAboutItsCentre) {
    auto* sprite = add(engine::Sprite::fromFile("red.png"), {100, 100});  // 8 wide, 4 high
    sprite->setRotation(90);
    // Now 4 wide and 8 high around the same centre.
    EXPECT_EQ(drawnAt(100, 103), kRed);
    // Turned, the picture spans x 98..102 and y 96..104. The two points checked next, at x 103 and
    // x 96, lay inside the unturned picture, so black there proves the turn.
    EXPECT_EQ(drawnAt(99, 97), kRed);
    EXPECT_EQ(drawnAt(103, 100), kBlack);
    EXPECT_EQ(drawnAt(96, 100), kBlack);
}

TEST_F(SceneNodes, AChildIsDrawnThroughItsParentsPlaceScaleAndOpacity) {
    auto* parent = add(std::make_unique<engine::Node>(), {200, 300});
    parent->setScale(2);
    auto* child = parent->addChild(engine::Sprite::fromFile("background/white.png"));  // 4 × 4
    // The parent's scale applies to the child's offset as well as to its size: 200 + 2 × 10 = 220,
    // and 4 × 2 = 8 pixels, spanning 216..224.
    child->setPosition(10, 10);  // scene (220, 320), 8 × 8
    EXPECT_EQ(drawnAt(216, 316), kWhite);
    EXPECT_EQ(drawnAt(223, 323), kWhite);
    EXPECT_EQ(drawnAt(224, 320), kBlack);
    parent->setOpacity(128);
    Color4 faded = drawnAt(220, 320);
    // White at opacity 128 over black comes to about 128. The tolerance of 2 allows for rounding
    // in the blend.
    EXPECT_NEAR(faded.r, 128, 2);
    parent->setVisible(false);
    EXPECT_EQ(drawnAt(220, 320), kBlack);
}

// Two sprites share one missing file and a third lacks its frame, so two lines are expected: one
// for each missing name, not for each sprite or each draw.
TEST_F(SceneNodes, AMissingPictureDrawsAPlaceholderAndLogsOnce) {
    std::string said = rendertest::stderrOf([&] {
        add(engine::Sprite::fromFile("character/chara_missing_99.png"), {100, 100});
        add(engine::Sprite::fromFile("character/chara_missing_99.png"), {300, 300});
        add(engine::Sprite::fromFrameName("frame_missing_99.png"), {500, 500});
        for (int i = 0; i < 3; ++i) runtime->drawToCanvas();
    });
    EXPECT_EQ(rendertest::lineCount(said), 2) << said;
    EXPECT_NE(said.find("character/chara_missing_99.png"), std::string::npos) << said;
    EXPECT_NE(said.find("frame_missing_99.png"), std::string::npos) << said;
    // The 64 × 64 checkered square: its top left square is magenta.
    EXPECT_EQ(drawnAt(100 - 31, 100 + 30), kMagenta);
    // The placeholder is centred on the sprite's position, so around 500 it spans 468..532, and
    // this pixel lies just inside its top left corner.
    EXPECT_EQ(drawnAt(500 - 31, 500 + 30), kMagenta);
}

// ---- labels ----

TEST_F(SceneNodes, AJapaneseLabelIsMeasuredAndDrawn) {
    auto* label = add(std::make_unique<engine::Label>("進行度 50％", kFont, 32), {320, 480});
    const Size size = label->contentSize();
    // The text has four full-width characters, each about as wide as the font size, so the lower
    // bound of 4 × 32 holds without relying on exact font metrics.
    EXPECT_GT(size.width, 32 * 4);
    EXPECT_GT(size.height, 20);
    runtime->drawToCanvas();
    // Some white ink inside the box, none outside it.
    int ink = 0;
    const Rect box = label->boundingBox();
    for (int x = static_cast<int>(box.minX()); x < static_cast<int>(box.maxX()); ++x) {
        for (int y = static_cast<int>(box.minY()); y < static_cast<int>(box.maxY()); ++y) {
            if (runtime->canvas().pixelAt(x, y).r > 128) ++ink;
        }
    }
    // The threshold is kept low because the count depends on how the font's edges are smoothed; it
    // only has to rule out an empty or nearly empty label.
    EXPECT_GT(ink, 100);
    EXPECT_EQ(runtime->canvas().pixelAt(static_cast<int>(box.maxX()) + 2, 480), kBlack);
}

// Rendering text is the costly part, so a label must reuse its picture while text and colour stay
// the same. Each step runs three frames, which would raise the count if drawing alone caused a
// render.
TEST_F(SceneNodes, ALabelRendersOnlyWhenItsTextOrColourChanges) {
    auto* label = add(std::make_unique<engine::Label>("回復まで59:59", kFont, 24), {320, 480});
    EXPECT_EQ(label->renderCount(), 0) << "nothing is rendered before it is drawn";
    struct Step {
        const char* what;
        std::function<void()> change;
        // A running total since the label was made, not the renders of this step alone.
        long renders;
    };
    // Moving and fading leave the total at 3, since they change how the picture is drawn and not
    // the picture itself. Two new texts between frames add only one, because rendering waits until
    // the next draw.
    const Step steps[] = {
        {"first frames", [] {}, 1},
        {"the same text again", [&] { label->setText("回復まで59:59"); }, 1},
        {"a new text", [&] { label->setText("回復まで59:58"); }, 2},
        {"the same colour", [&] { label->setTextColor({255, 255, 255}); }, 2},
        {"a new colour", [&] { label->setTextColor({80, 60, 40}); }, 3},
        {"moved and faded", [&] { label->setPosition(100, 100); label->setOpacity(100); }, 3},
        {"two changes between frames", [&] { label->setText("a"); label->setText("b"); }, 4},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        for (int frame = 0; frame < 3; ++frame) {
            runtime->stepFrame();
            runtime->drawToCanvas();
        }
        EXPECT_EQ(label->renderCount(), step.renders);
    }
}

TEST_F(SceneNodes, ALabelWithABoxBreaksJapaneseLines) {
    const std::string text = "ポメはおなかがすいた。「ごはんは？」ときいてきた。";
    // The width 24 × 6 + 4 = 148 holds six full-width characters of 24 pixels, with a little to
    // spare, so these 25 characters must wrap.
    auto* label = add(std::make_unique<engine::Label>(text, kFont, 24, Size{24 * 6 + 4, 200}, engine::HAlign::left,
                                                      engine::VAlign::top),
                      {320, 480});
    EXPECT_EQ(label->contentSize(), (Size{24 * 6 + 4, 200}));
    const auto& lines = label->lines();
    ASSERT_GE(lines.size(), 3u);
    std::string joined;
    for (const auto& line : lines) {
        // rfind with start 0 can match only at the beginning, so this says that the line does not
        // start with the mark. Japanese typesetting keeps closing marks at the end of the line
        // before.
        EXPECT_NE(line.rfind("。", 0), 0u) << line;
        EXPECT_NE(line.rfind("」", 0), 0u) << line;
        EXPECT_NE(line.rfind("？", 0), 0u) << line;
        joined += line;
    }
    // Joining the lines gives back the exact text, so wrapping neither drops nor adds a character.
    EXPECT_EQ(joined, text);
}

// A box of height 0 makes the label exactly as tall as its wrapped lines;
// a new box wraps the same text again at once.
TEST_F(SceneNodes, ALabelTakesANewBoxAndFitsItsHeightToTheText) {
    auto* label = add(std::make_unique<engine::Label>("", kFont, 24, Size{580, 100}, engine::HAlign::left,
                                                      engine::VAlign::top),
                      {320, 480});
    label->setBox({24 * 6 + 4, 0});
    // The text is set after the box, and the line count is then read without a frame in between,
    // so wrapping does not wait for drawing.
    label->setText("ポメはおなかがすいた。\n「ごはんは？」ときいてきた。");
    const std::size_t lines = label->lines().size();
    ASSERT_GE(lines, 4u);
    const float fitted = label->contentSize().height;
    EXPECT_GT(fitted, 24.0f * static_cast<float>(lines) * 0.9f);
    EXPECT_EQ(label->contentSize().width, 24 * 6 + 4);

    label->setBox({580, fitted});
    EXPECT_EQ(label->box(), (Size{580, fitted}));
    // The longer of the two sentences has 14 characters, about 14 × 24 = 336 pixels, so both fit
    // within 580 and only the newline splits them.
    EXPECT_EQ(label->lines().size(), 2u) << "wider box, only the explicit line break";
    EXPECT_EQ(label->contentSize(), (Size{580, fitted}));
}

TEST_F(SceneNodes, ALabelWithAMissingFontDrawsNothingAndSaysSoOnce) {
    engine::Label* label = nullptr;
    std::string said = rendertest::stderrOf([&] {
        label = add(std::make_unique<engine::Label>("テキスト", "fonts/missing_font.ttf", 24), {320, 480});
        // A second text is set so that another failed attempt would log again if the failure were
        // not remembered. The label still keeps the text, though it cannot draw it.
        label->setText("ほか");
        runtime->drawToCanvas();
    });
    EXPECT_EQ(rendertest::lineCount(said), 1) << said;
    EXPECT_NE(said.find("fonts/missing_font.ttf"), std::string::npos) << said;
    EXPECT_EQ(label->text(), "ほか");
    EXPECT_EQ(drawnAt(320, 480), kBlack);
}

// The columns of the canvas row band [y0, y1) that hold bright ink.
std::vector<int> inkColumns(engine::Canvas& canvas, int x0, int x1, int y0, int y1) {
    std::vector<int> columns;
    for (int x = x0; x < x1; ++x) {
        for (int y = y0; y < y1; ++y) {
            // One bright pixel is enough, and the break moves on to the next column. Each column
            // is therefore listed once and in rising order, so front() and back() are the
            // outermost ink.
            if (canvas.pixelAt(x, y).r > 128) {
                columns.push_back(x);
                break;
            }
        }
    }
    return columns;
}

TEST_F(SceneNodes, DifferentKanjiDrawDifferentGlyphsNotBoxes) {
    // A font without these characters would draw the same empty box for each.
    const char* texts[] = {"進", "行", "度", "％"};
    std::vector<std::vector<Color4>> pictures;
    for (const char* text : texts) {
        auto* label = add(std::make_unique<engine::Label>(text, kFont, 40), {320, 480});
        runtime->drawToCanvas();
        std::vector<Color4> picture;
        // The 40 by 40 window is centred on the label, so all four pictures have the same size and
        // can be compared pixel by pixel.
        for (int x = 300; x < 340; ++x) {
            for (int y = 460; y < 500; ++y) picture.push_back(runtime->canvas().pixelAt(x, y));
        }
        pictures.push_back(std::move(picture));
        // The label is removed and a frame stepped before the next one is added, or the characters
        // would be drawn on top of each other and differ for the wrong reason.
        label->removeFromParent();
        runtime->stepFrame();
    }
    // Starting j at i + 1 compares each of the six pairs once and never a picture with itself.
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        for (std::size_t j = i + 1; j < pictures.size(); ++j) {
            EXPECT_NE(pictures[i], pictures[j]) << texts[i] << " and " << texts[j] << " look the same";
        }
    }
}

TEST_F(SceneNodes, ALabelAlignsItsTextInsideItsBox) {
    struct Case {
        engine::HAlign align;
        int leftmost;   // the ink lies within [leftmost, rightmost]
        int rightmost;
    };
    // A 300-wide box centred at 320 spans 170..470; one 40 px character.
    const Case cases[] = {
        {engine::HAlign::left, 170, 215},
        {engine::HAlign::center, 295, 345},
        {engine::HAlign::right, 425, 470},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.align));
        auto* label = add(std::make_unique<engine::Label>("あ", kFont, 40, Size{300, 60}, c.align,
                                                          engine::VAlign::center),
                          {320, 480});
        runtime->drawToCanvas();
        // The searched strip is 10 pixels wider than the box on each side, so ink that spills out
        // of the box fails the bounds below.
        auto columns = inkColumns(runtime->canvas(), 160, 480, 450, 510);
        ASSERT_FALSE(columns.empty());
        EXPECT_GE(columns.front(), c.leftmost);
        EXPECT_LE(columns.back(), c.rightmost);
        label->removeFromParent();
        runtime->stepFrame();
    }
}

// The single line must give the refusal of the name as the reason, and no second line about a
// missing font may follow it.
TEST_F(SceneNodes, ALabelWithARefusedFontNameSaysWhyOnce) {
    std::string said = rendertest::stderrOf([&] {
        add(std::make_unique<engine::Label>("x", "../fonts/arial.ttf", 24), {320, 480});
        runtime->drawToCanvas();
    });
    EXPECT_EQ(rendertest::lineCount(said), 1) << said;
    EXPECT_NE(said.find("refused resource name"), std::string::npos) << said;
}

// ---- buttons and menus ----

struct MenuFixture {
    // These pointers are borrowed from the scene tree, which owns the nodes; `pressedTags` records
    // handler calls in the order they happen.
    engine::Node* holder;
    engine::Menu* menu;
    engine::ImageButton* first;
    engine::ImageButton* second;
    std::vector<int> pressedTags;
};

class Menus : public SceneNodes {
protected:
    void SetUp() override {
        SceneNodes::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function. Without this check
        // the lines below would go on with a runtime that does not exist.
        if (HasFatalFailure()) return;
        // The menu hangs under an extra node so that a test can hide an ancestor without touching
        // the menu itself.
        f.holder = add(std::make_unique<engine::Node>(), {0, 0});
        f.menu = f.holder->addChild(std::make_unique<engine::Menu>());
        f.menu->setPosition(200, 200);
        // Both buttons share this handler and are told apart by their tags, 7 and 8.
        auto onButton = [this](engine::Button& sender) { f.pressedTags.push_back(sender.tag()); };
        f.first = f.menu->addChild(engine::ImageButton::fromFrames("red_corner.png", "green_corner.png", onButton), 0, 7);
        f.second = f.menu->addChild(engine::ImageButton::fromFrames("bottom_row.png", "bottom_row.png", onButton), 0, 8);
        f.first->setPosition(0, 0);     // scene 199..201
        f.second->setPosition(50, 0);   // scene 248..252, 199..201
        runtime->stepFrame();           // the menu starts listening once on the stage
    }
    const Point kFirst{200, 200};
    const Point kSecond{250, 200};
    MenuFixture f;
};

// The third tap lands on neither button and must leave the list as it is, so the expected tags
// also prove that nothing fired by accident.
TEST_F(Menus, ATapOnAButtonCallsTheHandlerWithItsTag) {
    tap(kFirst);
    tap(kSecond);
    tap({400, 400});  // on nothing
    EXPECT_EQ(f.pressedTags, (std::vector<int>{7, 8}));
}

// The rule covers the whole chain: the button, its menu and the nodes above must all be visible,
// and button and menu enabled, for a tap to count.
TEST_F(Menus, TouchesAreIgnoredWhileTheMenuOrAnAncestorIsHiddenOrDisabled) {
    struct Case {
        const char* what;
        std::function<void(bool)> block;  // true: block, false: undo
    };
    const Case cases[] = {
        {"menu hidden", [&](bool on) { f.menu->setVisible(!on); }},
        {"ancestor hidden", [&](bool on) { f.holder->setVisible(!on); }},
        {"menu disabled", [&](bool on) { f.menu->setEnabled(!on); }},
        {"button disabled", [&](bool on) { f.first->setEnabled(!on); }},
        {"button hidden", [&](bool on) { f.first->setVisible(!on); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        f.pressedTags.clear();
        c.block(true);
        tap(kFirst);
        EXPECT_TRUE(f.pressedTags.empty());
        // Undoing the block and tapping again shows that the first tap failed because of the block
        // and not because it missed. It also leaves the menu working for the next case.
        c.block(false);
        tap(kFirst);
        EXPECT_EQ(f.pressedTags, std::vector<int>{7});
    }
}

TEST_F(Menus, AMenuHiddenWhileATouchIsDownDoesNotActivate) {
    runtime->stage().dispatchTouch(engine::TouchPhase::began, kFirst);
    EXPECT_TRUE(f.first->isPressed());
    // The menu is disabled between press and release. The release must then call no handler, yet
    // still let go of the button, or it would stay drawn as pressed.
    f.menu->setEnabled(false);
    runtime->stage().dispatchTouch(engine::TouchPhase::ended, kFirst);
    EXPECT_TRUE(f.pressedTags.empty());
    EXPECT_FALSE(f.first->isPressed());
}

TEST_F(Menus, ATouchThatEndsOffTheButtonDoesNotActivate) {
    runtime->stage().dispatchTouch(engine::TouchPhase::began, kFirst);
    EXPECT_TRUE(f.first->isPressed());
    EXPECT_EQ(drawnAt(200, 200), kGreen) << "the pressed picture shows while the finger is on it";
    // The finger leaves both buttons, so the pressed look must end at this move and not only at
    // the release.
    runtime->stage().dispatchTouch(engine::TouchPhase::moved, {230, 230});
    EXPECT_FALSE(f.first->isPressed());
    EXPECT_EQ(drawnAt(200, 200), kRed);
    runtime->stage().dispatchTouch(engine::TouchPhase::ended, {230, 230});
    EXPECT_TRUE(f.pressedTags.empty());
}

TEST_F(Menus, TheTintedFormShowsTheSameFrameTintedWhilePressed) {
    auto* tinted = f.menu->addChild(
        engine::ImageButton::fromFrameTinted("background/white.png", {128, 128, 128}, [](engine::Button&) {}), 0, 9);
    (void)tinted;
    auto* button = f.menu->addChild(engine::ImageButton::fromFrameTinted("bottom_row.png", {128, 128, 128},
                                                                         [this](engine::Button& b) {
                                                                             f.pressedTags.push_back(b.tag());
                                                                         }),
                                    0, 10);
    button->setPosition(0, 100);  // scene 198..202, 299..301; bottom_row: blue left, white right
    runtime->stepFrame();
    // This pixel is in the right half, which is white, so the tint can be read straight from its
    // channels.
    EXPECT_EQ(drawnAt(201, 300), kWhite);
    runtime->stage().dispatchTouch(engine::TouchPhase::began, {200, 300});
    Color4 pressed = drawnAt(201, 300);
    // White times 128 out of 255 gives about 128. Equal red and green show that the grey tint
    // leaves no colour cast.
    EXPECT_NEAR(pressed.r, 128, 2);
    EXPECT_EQ(pressed.r, pressed.g);
    runtime->stage().dispatchTouch(engine::TouchPhase::ended, {200, 300});
    EXPECT_EQ(f.pressedTags, std::vector<int>{10});
    EXPECT_EQ(drawnAt(201, 300), kWhite);
}

TEST_F(Menus, ADisabledPictureShowsWhileTheButtonIsDisabled) {
    auto* button = f.menu->addChild(
        engine::ImageButton::fromFrames("red_corner.png", "green_corner.png", "bottom_row.png", [](engine::Button&) {}),
        0, 11);
    button->setPosition(0, 300);  // scene 200, 500
    runtime->stepFrame();
    EXPECT_EQ(drawnAt(200, 500), kRed);
    button->setEnabled(false);
    // The disabled picture is 4 wide and blue on its left half. The pixel at 199 was red in the
    // normal picture, so blue shows the swap.
    EXPECT_EQ(drawnAt(199, 500), kBlue) << "the disabled picture";
    button->setEnabled(true);
    EXPECT_EQ(drawnAt(200, 500), kRed);
    // Without a disabled picture a disabled button looks as it did.
    f.first->setEnabled(false);
    EXPECT_EQ(drawnAt(200, 200), kRed);
}

TEST_F(Menus, TextButtonsAreTappedLikeImageButtons) {
    auto* button = f.menu->addChild(std::make_unique<engine::TextButton>("はい", kFont, 32,
                                                                         [this](engine::Button& b) {
                                                                             f.pressedTags.push_back(b.tag());
                                                                         }),
                                    0, 12);
    button->setPosition(0, 400);
    runtime->stepFrame();
    // A text button takes its touch area from its rendered text, so a width of zero would make the
    // tap below miss.
    EXPECT_GT(button->contentSize().width, 0);
    // The menu sits at (200, 200) and the button 400 above it, which puts its centre at (200,
    // 600).
    tap({200, 600});
    EXPECT_EQ(f.pressedTags, std::vector<int>{12});
    engine::NodeDescription description;
    button->describe(description);
    EXPECT_EQ(description.text, "はい");
    EXPECT_EQ(description.enabled, true);
}

TEST_F(Menus, ButtonsLineUpAroundTheMenuOrigin) {
    f.menu->alignHorizontally(10);  // 2 + 10 + 4 wide
    // Together the row is 2 + 10 + 4 = 16 wide and starts at -8. Positions are centres, so the
    // first button is at -8 + 1 = -7 and the second at -8 + 2 + 10 + 2 = 6.
    EXPECT_FLOAT_EQ(f.first->position().x, -8 + 1);
    EXPECT_FLOAT_EQ(f.second->position().x, -8 + 2 + 10 + 2);
    f.menu->alignVertically(10);  // 2 + 10 + 2 high, first on top
    // The column is 14 high and starts from its top at 7, so the first button's centre is at 6 and
    // the second's at -6.
    EXPECT_FLOAT_EQ(f.first->position().y, 7 - 1);
    EXPECT_FLOAT_EQ(f.second->position().y, -7 + 1);
}

// ---- progress bar ----

TEST_F(SceneNodes, AProgressBarShowsItsShareOfThePicture) {
    auto frame = runtime->engine().textures().frameOfFile("quad.png");  // 4 × 4
    // A 4 by 4 picture centred on 102 spans 100..104. Half of it is therefore columns 100 and 101
    // for this bar, and rows 100 and 101 for the upright one.
    auto* across = add(std::make_unique<engine::ProgressBar>(frame, engine::BarDirection::leftToRight), {102, 102});
    auto* upwards = add(std::make_unique<engine::ProgressBar>(frame, engine::BarDirection::bottomToTop), {202, 102});
    EXPECT_EQ(drawnAt(100, 100), kBlack) << "an empty bar draws nothing";

    across->setPercentage(50);
    upwards->setPercentage(50);
    runtime->drawToCanvas();
    auto& canvas = runtime->canvas();
    // Left half: red over blue, in place.
    EXPECT_EQ(canvas.pixelAt(100, 103), kRed);
    EXPECT_EQ(canvas.pixelAt(101, 100), kBlue);
    EXPECT_EQ(canvas.pixelAt(102, 100), kBlack);
    // Bottom half: blue and white, at the bottom.
    EXPECT_EQ(canvas.pixelAt(200, 100), kBlue);
    EXPECT_EQ(canvas.pixelAt(203, 101), kWhite);
    EXPECT_EQ(canvas.pixelAt(200, 102), kBlack);

    upwards->setPercentage(100);
    // The top left pixel appears only once the bar is full, and its red shows that the picture was
    // uncovered in place and not stretched or shifted.
    EXPECT_EQ(drawnAt(200, 103), kRed);
}

TEST_F(SceneNodes, AProgressBarKeepsItsShareBetweenEmptyAndFull) {
    // The bar is never put into the scene, because only the stored percentage matters here.
    engine::ProgressBar bar(runtime->engine().textures().frameOfFile("quad.png"), engine::BarDirection::bottomToTop);
    // Values beyond either end are pulled back to 0 or 100. NaN needs its own case: its
    // comparisons are all false, so it would slip through a plain clamp, yet the bar must end up
    // at 0.
    const std::pair<float, float> cases[] = {
        {50, 50}, {0, 0}, {100, 100}, {150, 100}, {-5, 0}, {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (auto [asked, kept] : cases) {
        bar.setPercentage(asked);
        EXPECT_EQ(bar.percentage(), kept) << asked;
    }
}

}  // namespace
