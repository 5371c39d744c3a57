// Pixels read back from the headless canvas: pictures land where and how
// they are asked (position, texture rectangle, flip, tint, opacity, alpha),
// the design origin is the bottom left, and a missing picture is a checkered
// magenta placeholder, not a gap.
#include "engine/content/ResourceLocator.h"
#include "engine/render/Canvas.h"
#include "engine/render/FrameCache.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "RenderTestSupport.h"
#include "support/ScratchFiles.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace {

using namespace rendertest;  // the fixture colours
using engine::Color3;
using engine::Color4;
using engine::Size;
using engine::SpriteFrame;
using engine::Transform;

// White leaves a picture's own colours unchanged.
constexpr Color3 kNoTint{255, 255, 255};
// The darker squares of the placeholder's checker.
constexpr Color4 kPlaceholderDark{64, 0, 64, 255};

// Each test gets its own canvas, already cleared to black, with empty caches, so no picture or
// pixel carries over from one test to the next.
class CanvasPixels : public testing::Test {
protected:
    // The driver has to be set before the canvas is created, and the last argument 0 keeps one
    // already set in the environment. A failed canvas is only left null here, because a
    // constructor cannot use the fatal ASSERT macros; SetUp reports it.
    CanvasPixels() {
        ::setenv("SDL_VIDEODRIVER", "dummy", 0);
        // Images is looked in before the fixtures' root, which is what the both.png test relies
        // on.
        locator.setSearchPaths({"Images"});
        canvas = engine::Canvas::createHeadless();
        if (canvas) {
            textures = std::make_unique<engine::TextureCache>(canvas->renderer(), locator);
            frames = std::make_unique<engine::FrameCache>(*textures);
            // Black is the background the tests compare against wherever nothing should have been
            // drawn.
            canvas->beginFrame(kBlack);
        }
    }
    ~CanvasPixels() override {
        // Textures belong to the canvas's renderer and must go first.
        frames.reset();
        // The frame cache was built on this one, so it has already been reset above.
        textures.reset();
    }

    // A fatal failure here skips the test body, so the tests use the canvas without checking it
    // again.
    void SetUp() override { ASSERT_NE(canvas, nullptr); }

    // Draws `frame` at its own size with its bottom left corner at (x, y).
    void draw(const SpriteFrame& frame, float x, float y, bool flip = false, Color3 tint = kNoTint,
              std::uint8_t opacity = 255) {
        // The frame's rectangle size is also the size drawn, so one texture pixel covers one
        // canvas pixel. Note that the painter takes the flip last, after tint and opacity.
        canvas->painter().drawFrame(frame, Transform::translation(x, y), frame.rect.size, tint, opacity, flip);
    }

    // Declared first so that it is destroyed last, after the caches that were built with it.
    engine::ResourceLocator locator{rendertest::kRenderFixtures};
    std::unique_ptr<engine::Canvas> canvas;
    std::unique_ptr<engine::TextureCache> textures;
    std::unique_ptr<engine::FrameCache> frames;
};

TEST_F(CanvasPixels, APictureLandsAtItsPositionWithTheOriginBottomLeft) {
    draw(textures->frameOfFile("red.png"), 100, 200);  // 8 × 4
    // The picture covers x 100 to 107 and y 200 to 203, so these two are its opposite corners.
    EXPECT_EQ(canvas->pixelAt(100, 200), kRed);
    EXPECT_EQ(canvas->pixelAt(107, 203), kRed);
    // The first pixel past the right edge, then the first above the top, then the one diagonally
    // below the origin corner: an offset of one pixel either way fails.
    EXPECT_EQ(canvas->pixelAt(108, 200), kBlack);
    EXPECT_EQ(canvas->pixelAt(100, 204), kBlack);
    EXPECT_EQ(canvas->pixelAt(99, 199), kBlack);
    EXPECT_EQ(canvas->size(), (Size{640, 960}));
}

TEST_F(CanvasPixels, TheImagesFolderWinsOverTheRoot) {
    draw(textures->frameOfFile("both.png"), 10, 10);
    EXPECT_EQ(canvas->pixelAt(10, 10), kGreen);
}

TEST_F(CanvasPixels, TheTopOfAPictureIsDrawnAtTheTop) {
    // quad.png: red top left, green top right, blue bottom left, white bottom right.
    draw(textures->frameOfFile("quad.png"), 0, 0);
    // Canvas y runs upwards, so y 3 is the top row of this 4 × 4 picture although it is the first
    // row in the texture.
    EXPECT_EQ(canvas->pixelAt(0, 3), kRed);
    EXPECT_EQ(canvas->pixelAt(3, 3), kGreen);
    EXPECT_EQ(canvas->pixelAt(0, 0), kBlue);
    EXPECT_EQ(canvas->pixelAt(3, 0), kWhite);
}

TEST_F(CanvasPixels, AFlippedPictureIsMirroredLeftToRight) {
    draw(textures->frameOfFile("quad.png"), 0, 0, /*flip=*/true);
    // Only the columns change places; red and green stay in the top row.
    EXPECT_EQ(canvas->pixelAt(0, 3), kGreen);
    EXPECT_EQ(canvas->pixelAt(3, 3), kRed);
    EXPECT_EQ(canvas->pixelAt(0, 0), kWhite);
    EXPECT_EQ(canvas->pixelAt(3, 0), kBlue);
}

TEST_F(CanvasPixels, ATextureRectangleShowsOnlyItsPart) {
    SpriteFrame whole = textures->frameOfFile("quad.png");
    SpriteFrame bottomRight = whole;
    // Counted from the top left, columns 2 and 3 of rows 2 and 3 are the white quarter. Taken from
    // the bottom left, the same numbers would pick the green one.
    bottomRight.rect = {{2, 2}, {2, 2}};  // texture pixels, origin top left
    draw(bottomRight, 50, 50);
    EXPECT_EQ(canvas->pixelAt(50, 50), kWhite);
    EXPECT_EQ(canvas->pixelAt(51, 51), kWhite);
    // The part is two pixels wide, so x 52 is already background.
    EXPECT_EQ(canvas->pixelAt(52, 50), kBlack);
}

TEST_F(CanvasPixels, SheetFramesShowTheirRectangleOfTheSheet) {
    frames->addSheet("sheet.plist");
    EXPECT_TRUE(frames->contains("green_corner.png"));
    EXPECT_TRUE(frames->contains("bottom_row.png"));
    draw(frames->frame("green_corner.png"), 20, 20);
    draw(frames->frame("bottom_row.png"), 30, 20);
    // The frame's size is that of its rectangle, not of the sheet. Drawn at x 30 it reaches x 33,
    // so the two pixels read below are its blue left end and its white right end.
    EXPECT_EQ(frames->frame("bottom_row.png").rect.size, (Size{4, 2}));
    EXPECT_EQ(canvas->pixelAt(20, 20), kGreen);
    EXPECT_EQ(canvas->pixelAt(21, 21), kGreen);
    EXPECT_EQ(canvas->pixelAt(30, 20), kBlue);
    EXPECT_EQ(canvas->pixelAt(33, 21), kWhite);
}

TEST_F(CanvasPixels, ASheetFrameWithoutARectangleIsLeftOutWithALine) {
    std::string said = rendertest::stderrOf([&] { frames->addSheet("oddsheet.plist"); });
    EXPECT_TRUE(frames->contains("fine.png"));
    EXPECT_FALSE(frames->contains("no_size.png"));
    EXPECT_FALSE(frames->contains("negative.png"));
    // One line for each entry left out. The sound entry beside them is still added, so an odd
    // entry does not cost the whole sheet.
    EXPECT_EQ(rendertest::lineCount(said), 2) << said;
    EXPECT_NE(said.find("no_size.png"), std::string::npos) << said;
    EXPECT_NE(said.find("negative.png"), std::string::npos) << said;
}

TEST_F(CanvasPixels, AMissingPictureIsAVisiblePlaceholderAndOneLine) {
    SpriteFrame missing;
    std::string said = rendertest::stderrOf([&] {
        missing = textures->frameOfFile("background/not_drawn_yet.png");
        // Asking again must add no second line, which the count of 1 below checks.
        textures->frameOfFile("background/not_drawn_yet.png");
    });
    EXPECT_EQ(rendertest::lineCount(said), 1) << said;
    EXPECT_NE(said.find("background/not_drawn_yet.png"), std::string::npos) << said;
    // Fatal, because the next check reads through the texture pointer.
    ASSERT_TRUE(missing.valid());
    EXPECT_TRUE(missing.texture->isPlaceholder());
    // The placeholder frame keeps the name that was asked for.
    EXPECT_EQ(missing.name, "background/not_drawn_yet.png");
    draw(missing, 0, 0);
    EXPECT_EQ(canvas->pixelAt(1, 62), kMagenta);
}

TEST_F(CanvasPixels, AMissingFrameOrBrokenFileIsAPlaceholderToo) {
    struct Case {
        const char* what;
        // Kept as a function so that the load runs inside the stderr capture in the loop and not
        // while the table is being built.
        std::function<SpriteFrame()> load;
        const char* said;
    };
    const Case cases[] = {
        {"frame", [&] { return frames->frame("never_packed.png"); }, "missing sprite frame \"never_packed.png\""},
        {"broken file", [&] { return textures->frameOfFile("broken.png"); }, "broken.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh black frame, so the magenta found below cannot be left over from the case
        // before.
        canvas->beginFrame(kBlack);
        SpriteFrame frame;
        std::string said = rendertest::stderrOf([&] { frame = c.load(); });
        EXPECT_EQ(rendertest::lineCount(said), 1) << said;
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
        ASSERT_TRUE(frame.valid());
        draw(frame, 0, 0);
        EXPECT_EQ(canvas->pixelAt(1, 62), kMagenta);
    }
}

TEST_F(CanvasPixels, APlaceholderFillsWhateverSizeThePictureWasGiven) {
    SpriteFrame missing = textures->frameOfFile("background/also_missing.png");
    // The rectangle is set by hand, as a caller with its own idea of the size would do. It covers
    // x 0 to 199 and y 0 to 99, so (199, 99) is its far corner and x 201 is outside.
    missing.rect = {{0, 0}, {200, 100}};
    draw(missing, 0, 0);
    Color4 corner = canvas->pixelAt(199, 99);
    // Either colour of the checker will do; what matters is that the corner is not background.
    EXPECT_TRUE(corner == kMagenta || corner == kPlaceholderDark) << "the placeholder covers the whole rectangle";
    EXPECT_EQ(canvas->pixelAt(201, 50), kBlack);
}

TEST_F(CanvasPixels, TintOpacityAndAlphaBlendIntoWhatIsBelow) {
    // The tint multiplies each channel: white times (255, 0, 0) keeps the red and removes green
    // and blue.
    draw(textures->frameOfFile("background/white.png"), 0, 0, false, Color3{255, 0, 0});
    EXPECT_EQ(canvas->pixelAt(1, 1), kRed);

    draw(textures->frameOfFile("background/white.png"), 10, 0, false, kNoTint, 0);
    EXPECT_EQ(canvas->pixelAt(11, 1), kBlack) << "fully transparent draws nothing";

    draw(textures->frameOfFile("background/white.png"), 20, 0, false, kNoTint, 128);
    // White at opacity 128 over black gives 255 × 128 / 255 = 128, with 2 allowed for rounding.
    // Red and green must agree, as the mix is a plain grey.
    Color4 half = canvas->pixelAt(21, 1);
    EXPECT_NEAR(half.r, 128, 2);
    EXPECT_EQ(half.r, half.g);

    // Here the opacity is full and the see-through comes from the picture's own alpha, yet the mix
    // has to come out the same.
    draw(textures->frameOfFile("halfwhite.png"), 30, 0);
    Color4 blended = canvas->pixelAt(30, 0);
    EXPECT_NEAR(blended.r, 128, 2);
}

TEST_F(CanvasPixels, AScaledPictureCoversItsScaledRectangle) {
    SpriteFrame white = textures->frameOfFile("background/white.png");  // 4 × 4
    // The scaling stands on the right and so applies first: 4 × 4 becomes 40 × 20 and is then
    // moved to (100, 100), covering x 100 to 139 and y 100 to 119. The other way round, the offset
    // would be scaled as well, to (1000, 500).
    canvas->painter().drawFrame(white, Transform::translation(100, 100) * Transform::scaling(10, 5), white.rect.size,
                                kNoTint, 255, false);
    EXPECT_EQ(canvas->pixelAt(100, 100), kWhite);
    EXPECT_EQ(canvas->pixelAt(139, 119), kWhite);
    EXPECT_EQ(canvas->pixelAt(141, 100), kBlack);
    EXPECT_EQ(canvas->pixelAt(100, 121), kBlack);
}

TEST_F(CanvasPixels, FilledRectanglesBlend) {
    // An opaque grey over the whole canvas gives the next fill a known colour to blend with.
    canvas->painter().fillRect(Transform::translation(0, 0), Size{640, 960}, Color4{30, 30, 30, 255});
    EXPECT_EQ(canvas->pixelAt(320, 480), (Color4{30, 30, 30, 255}));
    canvas->painter().fillRect(Transform::translation(10, 10), Size{5, 5}, Color4{255, 255, 255, 128});
    Color4 mixed = canvas->pixelAt(12, 12);
    // Exactly, 255 × 128 / 255 + 30 × 127 / 255 is about 143; the expression here gives 142, and
    // the tolerance covers the difference and the rounding.
    EXPECT_NEAR(mixed.r, 30 + (255 - 30) / 2, 3);
    // The small fill ends at 14, so this pixel still shows the grey alone.
    EXPECT_EQ(canvas->pixelAt(16, 16), (Color4{30, 30, 30, 255}));
}

TEST_F(CanvasPixels, OnlyPicturesWithSeeThroughPixelsAreMarkedForBlending) {
    // The mark follows from the pixels and not from the presence of an alpha channel, as red.png
    // shows.
    EXPECT_TRUE(textures->load("background/white.png")->isOpaque());
    EXPECT_TRUE(textures->load("red.png")->isOpaque()) << "an alpha channel that is all opaque";
    EXPECT_FALSE(textures->load("halfwhite.png")->isOpaque());
}

// Upright fills go through SDL's rectangle fill, turned ones through
// triangles: both must cover the same pixels with the same colour, give or
// take one step of rounding.
TEST_F(CanvasPixels, AnUprightFillCoversWhatTheSameFillAsTrianglesCovers) {
    // Partly see-through, so that the blending of the two ways is compared as well as their
    // coverage.
    const Color4 colour{200, 100, 50, 160};
    // Covers x 10 to 39 and y 20 to 31. The turned one starts from the top left corner (110, 32)
    // and swings down to the same rows, exactly 100 pixels further right.
    canvas->painter().fillRect(Transform::translation(10, 20), Size{30, 12}, colour);
    // The same rectangle, 12 × 30 turned a quarter clockwise about its corner.
    canvas->painter().fillRect(Transform::translation(110, 32) * Transform::rotationDegrees(90), Size{12, 30}, colour);
    // The scan goes two pixels beyond the rectangle on every side, so a fill that spills over its
    // edge is caught as well as one that falls short.
    for (int y = 18; y < 34; ++y) {
        for (int x = 8; x < 42; ++x) {
            const Color4 upright = canvas->pixelAt(x, y);
            const Color4 turned = canvas->pixelAt(x + 100, y);
            // Fatal, so a mismatch stops at the first differing pixel instead of reporting
            // hundreds.
            ASSERT_NEAR(upright.r, turned.r, 1) << x << "," << y;
            ASSERT_NEAR(upright.g, turned.g, 1) << x << "," << y;
            ASSERT_NEAR(upright.b, turned.b, 1) << x << "," << y;
        }
    }
    // Two empty areas would also match each other, so this makes sure something was drawn; x 40 is
    // the first column past the right edge.
    EXPECT_NE(canvas->pixelAt(10, 20), kBlack);
    EXPECT_EQ(canvas->pixelAt(40, 20), kBlack);
}

TEST_F(CanvasPixels, TheCacheLetsGoOfPicturesNothingHolds) {
    std::shared_ptr<engine::Texture> held = textures->load("red.png");
    // Only a weak pointer is kept, which leaves the cache as the sole owner of this texture.
    std::weak_ptr<engine::Texture> dropped = textures->load("quad.png");
    EXPECT_EQ(textures->size(), 2u);
    EXPECT_FALSE(dropped.expired()) << "the cache keeps what it loaded";
    // The result is the number let go: quad.png goes, while red.png stays because the test still
    // holds it.
    EXPECT_EQ(textures->releaseUnused(), 1);
    EXPECT_TRUE(dropped.expired());
    // The very same texture comes back, not a second copy.
    EXPECT_EQ(textures->load("red.png"), held);
    draw(textures->frameOfFile("quad.png"), 0, 0);
    EXPECT_EQ(canvas->pixelAt(0, 3), kRed) << "a picture let go loads again when asked for";
}

TEST_F(CanvasPixels, TheCanvasSavesAsAPng) {
    draw(textures->frameOfFile("red.png"), 0, 0);
    const std::string file = testing::TempDir() + "/pomerel-canvas-shot.png";
    ASSERT_TRUE(canvas->savePng(file));
    std::ifstream in(file, std::ios::binary);
    char signature[8] = {};
    in.read(signature, 8);
    // A PNG starts with a byte that is not a letter, followed by the letters PNG, so the
    // comparison skips the first byte. The array is zeroed, so a file cut short fails here
    // cleanly.
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
    std::remove(file.c_str());
}

TEST_F(CanvasPixels, ReadsOutsideTheCanvasAreTransparentBlack) {
    // Valid pixels run from 0 to 639 and from 0 to 959; these are the first ones beyond the left,
    // right and top edges.
    EXPECT_EQ(canvas->pixelAt(-1, 0), (Color4{0, 0, 0, 0}));
    EXPECT_EQ(canvas->pixelAt(640, 0), (Color4{0, 0, 0, 0}));
    EXPECT_EQ(canvas->pixelAt(0, 960), (Color4{0, 0, 0, 0}));
}

}  // namespace

namespace {

TEST_F(CanvasPixels, ARefusedPictureOrSheetNameIsOneLineAndAPlaceholder) {
    // Three ways out of the resource folder: climbing at once, an absolute path, and climbing back
    // out after entering a folder that is allowed.
    const std::string names[] = {"../render/quad.png", "/tmp/pomerel-refused.png", "Images/../../lists/x.png"};
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        SpriteFrame frame;
        std::string said = rendertest::stderrOf([&] {
            frame = textures->frameOfFile(name);
            frames->addSheet(name + ".plist");
        });
        EXPECT_EQ(rendertest::lineCount(said), 2) << said;  // one for the picture, one for the sheet
        // A refused name must not be reported as a missing file.
        EXPECT_EQ(said.find("missing"), std::string::npos) << said;
        EXPECT_NE(said.find("refused resource name \"" + name + "\""), std::string::npos) << said;
        ASSERT_TRUE(frame.valid());
        EXPECT_TRUE(frame.texture->isPlaceholder());
    }
}

}  // namespace

// A dialog is a dim colour layer holding opaque cards: the layer's opacity
// dims only its own fill, while a plain group fades everything it holds.
TEST_F(CanvasPixels, AColourLayerDimsItsFillButNotWhatItHolds) {
    engine::Scene scene;
    // Given no size, the layer covers the canvas, as the read at its middle shows. The scene owns
    // the node; the returned pointer is only for adding to it.
    auto* dim = scene.addChild(std::make_unique<engine::ColorLayer>(Color4{30, 30, 30, 220}));
    dim->addChild(std::make_unique<engine::ColorLayer>(Color4{255, 255, 255, 255}, Size{10, 10}));
    auto* group = scene.addChild(std::make_unique<engine::Node>());
    // Moved right so that its card would cover x 100 to 109, clear of the first card.
    group->setPosition(100, 0);
    group->setOpacity(0);
    group->addChild(std::make_unique<engine::ColorLayer>(Color4{255, 255, 255, 255}, Size{10, 10}));

    // Drawing starts with no transform and full opacity, so any fading comes from the nodes
    // themselves.
    scene.visit(canvas->painter(), Transform::identity(), 255);

    EXPECT_EQ(canvas->pixelAt(5, 5), kWhite) << "the card keeps its full strength";
    // 30 × 220 / 255 is about 26 over the black background.
    EXPECT_NEAR(canvas->pixelAt(320, 480).r, 30 * 220 / 255, 2) << "the backdrop is dimmed";
    // Compared with the backdrop and not with black, since the dim layer lies beneath the group
    // too.
    EXPECT_EQ(canvas->pixelAt(105, 5), canvas->pixelAt(320, 480)) << "a faded-out group hides what it holds";
}

// Pictures loaded before the first frame is shown wait to be decoded: one
// drawn is decoded when drawn, the rest on a worker once the first frame is
// out, and a broken one says so only when it is used.
TEST_F(CanvasPixels, PicturesLoadedWhileDecodingIsDeferredAreDecodedWhenFirstUsed) {
    testsupport::ScratchFolder folder;
    std::ifstream red(rendertest::kRenderFixtures + "/Images/red.png", std::ios::binary);
    // The extra parentheses around the first argument keep this from being read as a function
    // declaration.
    const std::string png((std::istreambuf_iterator<char>(red)), std::istreambuf_iterator<char>());
    std::ofstream(folder.path() / "first.png", std::ios::binary) << png;
    std::ofstream(folder.path() / "later.png", std::ios::binary) << png;
    // A header that promises a picture the rest of the file does not hold.
    std::ofstream(folder.path() / "cut.png", std::ios::binary) << png.substr(0, 40);
    engine::ResourceLocator scratch(folder.path());
    engine::TextureCache deferred(canvas->renderer(), scratch);
    // Has to come before the loads: it is what leaves them pending.
    deferred.deferDecoding();
    std::shared_ptr<engine::Texture> first, later, cut;
    const std::string saidAtLoad = rendertest::stderrOf([&] {
        first = deferred.load("first.png");
        later = deferred.load("later.png");
        cut = deferred.load("cut.png");
    });
    // Even the cut file is silent so far, as nothing has tried its pixels.
    EXPECT_EQ(saidAtLoad, "");
    for (const auto& texture : {first, later, cut}) {
        EXPECT_TRUE(texture->isPending());
        // This holds for cut.png too: its 40 bytes include the 8-byte signature and the whole
        // 25-byte header chunk.
        EXPECT_EQ(texture->width(), 8) << "the size comes from the header";
        EXPECT_EQ(texture->height(), 4);
    }
    // The frame is built by hand from the loaded texture, and drawing it is what forces the
    // decoding.
    draw(SpriteFrame{first, {{0, 0}, first->size()}, "first.png"}, 0, 0);
    EXPECT_FALSE(first->isPending());
    EXPECT_EQ(canvas->pixelAt(1, 1), kRed);
    // Nothing waits between this call and the next draw, so the draw has to give the right pixels
    // whether or not the worker has reached the picture.
    deferred.decodeDeferred();
    draw(SpriteFrame{later, {{0, 0}, later->size()}, "later.png"}, 20, 0);
    EXPECT_EQ(canvas->pixelAt(21, 1), kRed);
    EXPECT_TRUE(later->isOpaque());
    // Opacity can only be told from the pixels, so asking for it decodes. The decoding fails, the
    // texture turns into the placeholder, and that counts as opaque.
    const std::string saidAtUse = rendertest::stderrOf([&] { EXPECT_TRUE(cut->isOpaque()); });
    EXPECT_NE(saidAtUse.find("cannot decode image \"cut.png\""), std::string::npos) << saidAtUse;
    EXPECT_TRUE(cut->isPlaceholder());
    // Loaded after the deferring ended: decoded at once.
    EXPECT_FALSE(deferred.load("first.png")->isPending()) << "the same texture, already decoded";
}
