// Drawing only what changed: the rectangles a frame's changes cover (none
// for a move within the fractions SDL drops), the growing that keeps
// clipped redraws exact, the window's region scaling,
// the opacity of parts of a picture, and, over a run of made-up frames
// (moving, turning, scaling and fading pictures, a dim that stays, an
// opaque cover that comes and goes), every frame drawn in parts on the
// canvas pixel for pixel the same as the same frame drawn whole the plain way.
#include "engine/render/Canvas.h"
#include "engine/render/CanvasScaler.h"
#include "engine/render/Damage.h"
#include "engine/render/DrawList.h"
#include "engine/render/OpacityMap.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using engine::Color3;
using engine::Color4;
using engine::DrawCommand;
using engine::DrawList;
using engine::PixelRect;
using engine::Size;
using engine::SpriteFrame;
using engine::Transform;

// Design coordinates count y upward while canvas rows count downward, so a design y turns into row
// 960 - y in the expectations below.
constexpr Size kCanvas{640, 960};
constexpr Color3 kNoTint{255, 255, 255};

// One footprint is made for each command, in list order, so index i of the result belongs to
// command i of the list. changedAreas gets commands and footprints as two parallel lists and
// depends on that pairing.
std::vector<engine::Footprint> footprints(const DrawList& list) {
    std::vector<engine::Footprint> result;
    for (const DrawCommand& command : list.commands()) result.push_back(engine::footprintOf(command, kCanvas, false));
    return result;
}

// Both lists get fresh footprints, so a test only has to build two frames. The result carries the
// changed rectangles in `areas` and, in `samePrefix`, how many leading commands the frames share.
engine::FrameDifference difference(const DrawList& before, const DrawList& after) {
    return engine::changedAreas(before.commands(), footprints(before), after.commands(), footprints(after));
}

// A picture made in memory: `opaque` squares, or a soft round blob.
std::shared_ptr<engine::Texture> madePicture(SDL_Renderer* renderer, int width, int height, bool opaque, int seed) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width * height));
    for (int y = 0; y < height; ++y) {
        std::uint32_t* row = pixels.data() + static_cast<std::ptrdiff_t>(y) * width;
        for (int x = 0; x < width; ++x) {
            // The half added to x and y measures from the pixel's centre, and dividing by the size
            // puts both offsets within -0.5 to 0.5. The blob therefore fits the picture and
            // becomes an ellipse when width and height differ.
            const float dx = (static_cast<float>(x) + 0.5f) / static_cast<float>(width) - 0.5f;
            const float dy = (static_cast<float>(y) + 0.5f) / static_cast<float>(height) - 0.5f;
            const float edge = 0.5f - std::sqrt(dx * dx + dy * dy);
            // Clamping comes before the cast because a negative float has no defined conversion to
            // unsigned, and corners lie more than 0.5 from the centre. An edge distance of 0.1
            // gives alpha 120, and from about 0.19 inward it stays at 230, so a blob has no fully
            // opaque pixel and always needs blending.
            const auto alpha = opaque ? 255u : static_cast<unsigned>(std::clamp(edge * 1200.0f, 0.0f, 230.0f));
            // Alpha goes in the top byte and the three colour gradients below it. The seed shifts
            // two of them, so pictures with different seeds differ and a mix-up between them shows
            // in the pixel comparison.
            row[x] = alpha << 24 | static_cast<unsigned>((x * 7 + seed * 40) % 256) << 16 |
                     static_cast<unsigned>((y * 5 + seed * 90) % 256) << 8 | static_cast<unsigned>((x + y) % 256);
        }
    }
    return engine::TextureCache::fromPixels(renderer, width, height, pixels.data(), "made");
}

SpriteFrame whole(const std::shared_ptr<engine::Texture>& texture) {
    return SpriteFrame{texture, {{0, 0}, texture->size()}, "made"};
}

// Both frames begin with the same full backdrop, which must count as the shared prefix of 1 and
// add no area. Only the second fill moves, from x 100 to x 300, so its old place has to be redrawn
// as well as its new one.
TEST(FrameChanges, AMovedPictureChangesItsOldAndNewPlace) {
    DrawList before;
    DrawList after;
    before.fillRect(Transform::translation(0, 0), kCanvas, {10, 20, 30, 255});
    after.fillRect(Transform::translation(0, 0), kCanvas, {10, 20, 30, 255});
    before.fillRect(Transform::translation(100, 100), {20, 10}, {255, 0, 0, 128});
    after.fillRect(Transform::translation(300, 100), {20, 10}, {255, 0, 0, 128});
    const auto changed = difference(before, after);
    ASSERT_EQ(changed.areas.size(), 2u);
    // SDL's y runs down: design y 100..110 is canvas rows 850..860.
    EXPECT_EQ(changed.areas[0], (PixelRect{100, 850, 120, 860}));
    EXPECT_EQ(changed.areas[1], (PixelRect{300, 850, 320, 860}));
    EXPECT_EQ(changed.samePrefix, 1u);
    EXPECT_TRUE(difference(after, after).areas.empty()) << "the same frame changes nothing";
}

TEST(FrameChanges, AMoveWithinTheFractionsSdlDropsChangesNothing) {
    // SDL draws an unturned picture or an upright fill at whole pixels, dropping fractions.
    auto texture = std::make_shared<engine::Texture>(nullptr, 20, 10, "made");
    const SpriteFrame picture{texture, {{0, 0}, {20, 10}}, "made"};
    struct Case {
        const char* what;
        Transform before;
        Transform after;
        bool fill;
        bool changes;
    };
    // Each pair is judged by the whole pixels it lands on. Moving from 100.2 to 100.3 stays at
    // pixel 100, while 100.9 to 101.1 crosses into 101. Scaling the width of 20 by 1.3 gives 26
    // and by 1.31 gives 26.2, which is still 26 whole pixels. A turned picture gets no such
    // allowance, so even a tenth of a pixel counts as a change.
    const Case cases[] = {
        {"a picture a tenth of a pixel across", Transform::translation(100.2f, 100), Transform::translation(100.3f, 100),
         false, false},
        {"a picture into the next pixel", Transform::translation(100.9f, 100), Transform::translation(101.1f, 100), false,
         true},
        {"a mirrored picture a tenth of a pixel down", Transform::translation(100, 100.4f) * Transform::scaling(1, -1),
         Transform::translation(100, 100.5f) * Transform::scaling(1, -1), false, false},
        {"a picture mirrored instead", Transform::translation(100, 100), Transform::translation(100, 110) * Transform::scaling(1, -1),
         false, true},
        {"a picture scaled within a pixel", Transform::translation(100, 100) * Transform::scaling(1.3f, 1),
         Transform::translation(100, 100) * Transform::scaling(1.31f, 1), false, false},
        {"a turned picture a tenth of a pixel across", Transform::translation(100.2f, 100) * Transform::rotationDegrees(30),
         Transform::translation(100.3f, 100) * Transform::rotationDegrees(30), false, true},
        {"a fill a tenth of a pixel across", Transform::translation(10.2f, 20), Transform::translation(10.3f, 20), true,
         false},
        {"a fill into the next pixel", Transform::translation(10.2f, 20), Transform::translation(11.2f, 20), true, true},
    };
    for (const Case& c : cases) {
        DrawList before;
        DrawList after;
        if (c.fill) {
            before.fillRect(c.before, {30, 5}, {255, 0, 0, 128});
            after.fillRect(c.after, {30, 5}, {255, 0, 0, 128});
        } else {
            before.drawFrame(picture, c.before, {20, 10}, kNoTint, 200, false);
            after.drawFrame(picture, c.after, {20, 10}, kNoTint, 200, false);
        }
        // Only the presence of an area is compared with `changes`; where it lies is the subject of
        // the test above.
        EXPECT_EQ(!difference(before, after).areas.empty(), c.changes) << c.what;
    }
}

// The extra fill moves each later command one index further along. Comparing index by index would
// report the last three blue fills as changed too, so the two lists must be matched around the
// insertion.
TEST(FrameChanges, APictureAddedInTheMiddleChangesOnlyItsOwnPlace) {
    DrawList before;
    DrawList after;
    for (int i = 0; i < 5; ++i) {
        if (i == 2) after.fillRect(Transform::translation(400, 400), {8, 8}, {0, 255, 0, 255});
        before.fillRect(Transform::translation(10.0f + 60 * i, 10), {30, 30}, {0, 0, 255, 200});
        after.fillRect(Transform::translation(10.0f + 60 * i, 10), {30, 30}, {0, 0, 255, 200});
    }
    const auto changed = difference(before, after);
    ASSERT_EQ(changed.areas.size(), 1u);
    // The fill spans design y 400 to 408, which is rows 960 - 408 = 552 to 960 - 400 = 560.
    EXPECT_EQ(changed.areas[0], (PixelRect{400, 552, 408, 560}));
}

// The starting area 190..210 cuts both pictures. It must grow to 100..210 to hold the scaled one,
// because a clipped redraw of that would not give the same pixels. The plain one reaches out to
// 400 but clips exactly, so it adds nothing.
TEST(FrameChanges, AreasGrowToHoldWholeEveryPictureTheyCutThatCannotBeClippedExactly) {
    engine::Footprint scaled;
    scaled.bounds = {100, 100, 200, 200};
    scaled.clipExact = false;
    engine::Footprint plain;
    plain.bounds = {150, 150, 400, 400};
    plain.clipExact = true;
    const auto areas = engine::settleAreas({{190, 190, 210, 210}}, {scaled, plain});
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_EQ(areas[0], (PixelRect{100, 100, 210, 210})) << "holds the scaled picture, not the plain one";
    // Overlapping or touching areas merge; far ones stay apart.
    const auto apart = engine::settleAreas({{0, 0, 10, 10}, {5, 5, 20, 20}, {500, 500, 510, 510}}, {});
    ASSERT_EQ(apart.size(), 2u);
    // The first two rectangles overlap between 5 and 10 and become their common bounds 0..20,
    // while the one at 500 remains the second area.
    EXPECT_EQ(apart[0], (PixelRect{0, 0, 20, 20}));
}

// `cover` is the region a command is sure to hide, and `bounds` is the region it may touch.
// Reporting too much cover would let something visible be skipped, so cover is empty in doubtful
// cases while bounds lean to the large side.
TEST(FrameChanges, OnlyPlainCopiesAndOpaqueUprightFillsCoverWhatIsUnder) {
    DrawList list;
    list.fillRect(Transform::translation(0, 0), kCanvas, {1, 2, 3, 255});
    list.fillRect(Transform::translation(0, 0), kCanvas, {1, 2, 3, 200});
    list.fillRect(Transform::translation(10.5f, 10), {40, 40}, {1, 2, 3, 255});
    const auto prints = footprints(list);
    EXPECT_EQ(prints[0].cover, (PixelRect{0, 0, 640, 960}));
    EXPECT_FALSE(prints[0].blended);
    EXPECT_TRUE(prints[1].cover.empty()) << "a translucent fill hides nothing";
    EXPECT_TRUE(prints[1].blended);
    EXPECT_TRUE(prints[2].cover.empty()) << "an edge between pixels is not drawn for sure";
    // The fill runs from x 10.5 to 50.5 and so touches columns 10 to 50. The bounds 9..52 hold one
    // more column on each side. Its y edges are whole, so rows 910..950 get no such margin.
    EXPECT_EQ(prints[2].bounds, (PixelRect{9, 910, 52, 950}));
}

// Rows are added one by one and finish() is called before the first question. The right and bottom
// ends of a rectangle are exclusive, so 0..70 stops just short of the translucent pixel at 70 and
// 71..100 starts just after it.
TEST(OpacityMaps, TellWhichPartsOfAPictureAreOpaque) {
    engine::OpacityMap map(100, 3);
    std::vector<std::uint32_t> row(100, 0xFF000000u);
    row[70] = 0x80000000u;  // one translucent pixel, in the second word of bits
    // The same row is added three times, so pixel 70 is translucent in all of them. That is why
    // the query for row 1 alone, columns 60 to 80, must also answer no.
    for (int y = 0; y < 3; ++y) map.addRow(y, row.data(), 0xFF000000u);
    map.finish();
    EXPECT_FALSE(map.wholeOpaque());
    EXPECT_TRUE(map.opaqueIn({0, 0, 70, 3}));
    EXPECT_TRUE(map.opaqueIn({71, 0, 100, 3}));
    EXPECT_FALSE(map.opaqueIn({60, 1, 80, 2}));
    EXPECT_FALSE(map.opaqueIn({90, 0, 101, 3})) << "outside the picture";
    // A second, fully opaque map checks the positive answer. Its width of 5 also leaves a row of
    // bits partly filled, and the unused bits must not count as translucent.
    engine::OpacityMap full(5, 5);
    const std::uint32_t opaque[5] = {0xFF000000u, 0xFF000000u, 0xFF000000u, 0xFF000000u, 0xFF000000u};
    for (int y = 0; y < 5; ++y) full.addRow(y, opaque, 0xFF000000u);
    full.finish();
    EXPECT_TRUE(full.wholeOpaque());
}

// A partial scale has to equal a full one to the last bit, or a seam would appear around each
// redrawn region of the window.
TEST(CanvasScaling, ScalingOnlyAChangedPartGivesThePixelsOfScalingTheWhole) {
    const int width = 64;
    const int height = 96;
    std::vector<std::uint32_t> canvas(static_cast<std::size_t>(width * height));
    // The unsigned product wraps around and scatters the colours, so neighbouring pixels differ
    // strongly and a wrong source pixel shows. Shifting by 8 clears the top byte, which is then
    // filled with full alpha.
    for (int i = 0; i < width * height; ++i) canvas[static_cast<std::size_t>(i)] = 0xFF000000u | static_cast<std::uint32_t>(i * 2654435761u >> 8);
    // The first destination is 58 by 88 and shrinks the 64 by 96 canvas; the second is 128 by 192
    // and doubles it.
    for (const PixelRect destination : {PixelRect{3, 0, 61, 88}, PixelRect{0, 10, 128, 202}}) {
        const engine::CanvasScaler scaler(width, height, destination);
        // Three spare columns and rows lie beyond the destination, so the row pitch of the window
        // differs from the destination's width and mixing up the two would be noticed.
        const int windowWidth = destination.x1 + 3;
        const int windowHeight = destination.y1 + 3;
        std::vector<std::uint32_t> whole(static_cast<std::size_t>(windowWidth * windowHeight), 0);
        scaler.scale(canvas.data(), width * 4, whole.data(), windowWidth * 4, destination);
        // Change a part of the canvas, then scale only what it affects.
        const PixelRect changed{20, 30, 27, 41};
        // Flipping all colour bits makes sure that each pixel in the rectangle really changes,
        // while its alpha stays as it was.
        for (int y = changed.y0; y < changed.y1; ++y)
            for (int x = changed.x0; x < changed.x1; ++x) canvas[static_cast<std::size_t>(y * width + x)] ^= 0x00FFFFFFu;
        // The copy is taken before `whole` is scaled again, so it still shows the old canvas. If
        // affected() returned too small a rectangle, old pixels would be left in `part` and the
        // comparison would fail.
        std::vector<std::uint32_t> part = whole;
        scaler.scale(canvas.data(), width * 4, part.data(), windowWidth * 4, scaler.affected(changed));
        scaler.scale(canvas.data(), width * 4, whole.data(), windowWidth * 4, destination);
        EXPECT_EQ(part, whole) << "destination " << destination.x0 << "," << destination.y0;
    }
}

TEST(CanvasScaling, WholeRowsAtOnceGiveThePixelsOfOneColumnAtATime) {
    // A column at a time takes the plain code; whole rows mostly the vector code.
    const int width = 64;
    const int height = 96;
    std::vector<std::uint32_t> canvas(static_cast<std::size_t>(width * height));
    // Here the product is not shifted and no alpha is forced, so all four bytes of a pixel vary
    // and each channel is compared.
    for (int i = 0; i < width * height; ++i) canvas[static_cast<std::size_t>(i)] = static_cast<std::uint32_t>(i * 2654435761u);
    // Besides shrinking and doubling, the third destination has the canvas's own size, which
    // covers scaling one to one.
    for (const PixelRect destination : {PixelRect{3, 0, 61, 88}, PixelRect{0, 10, 128, 202}, PixelRect{0, 0, 64, 96}}) {
        const engine::CanvasScaler scaler(width, height, destination);
        const int windowWidth = destination.x1 + 3;
        std::vector<std::uint32_t> rows(static_cast<std::size_t>(windowWidth * (destination.y1 + 3)), 0);
        // Both buffers start out as the same zeroes, so the margins outside the destination
        // compare equal unless one of the two ways writes there.
        std::vector<std::uint32_t> columns = rows;
        scaler.scale(canvas.data(), width * 4, rows.data(), windowWidth * 4, destination);
        for (int x = destination.x0; x < destination.x1; ++x) {
            scaler.scale(canvas.data(), width * 4, columns.data(), windowWidth * 4,
                         {x, destination.y0, x + 1, destination.y1});
        }
        EXPECT_EQ(rows, columns) << "destination " << destination.x0 << "," << destination.y0;
    }
}

// A canvas drawn frame after frame both ways.
class PartialDrawing : public testing::Test {
protected:
    PartialDrawing() {
        ::setenv("SDL_VIDEODRIVER", "dummy", 0);
        // The dummy driver has to be in the environment before the canvas is created. The final 0
        // given to setenv leaves a driver already chosen from outside in place.
        canvas = engine::Canvas::createHeadless(kCanvas);
    }
    // Textures have to be released while the renderer that made them still exists. A destructor
    // body runs before the members are destroyed, so clearing here keeps that order even if the
    // members are rearranged.
    ~PartialDrawing() override { pictures.clear(); }

    // The null check sits here and not in the constructor because a failed ASSERT in SetUp makes
    // GoogleTest skip the test body, which would otherwise use a missing canvas.
    void SetUp() override {
        ASSERT_NE(canvas, nullptr);
        SDL_Renderer* renderer = canvas->renderer();
        pictures.push_back(madePicture(renderer, 640, 960, true, 0));  // the background
        // The order of these pictures is part of the script: frame() takes entry 0 as the
        // background and cycles through entries 1 to 3 for its six sprites.
        pictures.push_back(madePicture(renderer, 64, 64, false, 1));
        pictures.push_back(madePicture(renderer, 90, 50, true, 2));
        pictures.push_back(madePicture(renderer, 33, 47, false, 3));
    }

    // Frame `n` of a scripted run of made-up frames.
    DrawList frame(int n) const {
        // The list depends only on `n` and the fixed pictures, so calling frame() twice with one
        // number gives equal commands. The comparison of parts with whole and the unchanged-frame
        // test both rely on this.
        DrawList list;
        const bool covered = n >= 60 && n < 70;  // an opaque page over everything
        list.drawFrame(whole(pictures[0]), Transform::identity(), kCanvas, kNoTint, 255, false);
        // From frame 75 on the scene under the dim stands still.
        const int moving = std::min(n, 75);
        for (int i = 0; i < 6; ++i) {
            // Offsetting each sprite by 17 frames keeps the six from moving in step, so their
            // overlaps vary over the run.
            const float t = static_cast<float>(moving + 17 * i);
            const SpriteFrame& sprite = whole(pictures[1 + i % 3]);
            Transform place = Transform::translation(80 + 90 * i + 40 * std::sin(t / 13), 200 + 100 * i + 7.3f * std::cos(t / 7));
            if (i == 1) place = place * Transform::rotationDegrees(t * 3);
            if (i == 2) place = place * Transform::scaling(1 + 0.1f * std::sin(t / 5), 1);
            if (i == 4 && moving % 40 < 20) place = Transform::translation(300, 300);  // sits still for a while
            // The sixth sprite fades with the frame number: alpha climbs by 5 a frame from 0,
            // reaches 255 at frame 51 and wraps to 4 at frame 52, so a fully transparent and a
            // fully opaque picture both occur.
            list.drawFrame(sprite, place, sprite.texture->size(), {255, static_cast<std::uint8_t>(200 + i * 9), 255},
                           i == 5 ? static_cast<std::uint8_t>(moving * 5 % 256) : 255, i == 3);
        }
        if (n >= 30) list.fillRect(Transform::identity(), kCanvas, {30, 30, 30, 220});  // a dialog's dim
        // The card shows in frames 30 to 36, 50 to 61, 75 to 86 and 100 to 109. It therefore
        // appears and vanishes over a moving scene, over a still one and during the opaque cover.
        if (n >= 30 && n % 25 < 12) {
            list.fillRect(Transform::translation(120, 300), {400, 300}, {250, 250, 240, 255});  // its card
            list.drawFrame(whole(pictures[3]), Transform::translation(200.5f + n % 9, 400), {33, 47}, kNoTint, 255, false);
        }
        if (covered) list.fillRect(Transform::identity(), kCanvas, {255, 255, 255, 255});
        // The bar is added last, above the cover too, and turns one degree per frame. Without it,
        // covered frames would look alike and drawChanges would have nothing to draw.
        list.fillRect(Transform::translation(10, 10) * Transform::rotationDegrees(static_cast<float>(n)), {50, 20},
                      {0, 200, 0, 160});
        return list;
    }

    std::unique_ptr<engine::Canvas> canvas;
    std::vector<std::shared_ptr<engine::Texture>> pictures;
};

TEST_F(PartialDrawing, EveryFrameDrawnInPartsIsTheFrameDrawnWholeThePlainWay) {
    std::vector<std::uint32_t> parts;
    std::vector<std::uint32_t> wholly;
    int fromLayer = 0;
    for (int n = 0; n < 110; ++n) {
        EXPECT_TRUE(canvas->drawChanges(frame(n))) << "the green bar turns every frame: " << n;
        if (canvas->drawsOverCachedLayer()) ++fromLayer;
        canvas->readPixels(parts);
        // Reference mode is on only around the whole drawing. Left on, it would also govern the
        // next drawChanges, and the optimised way would no longer be tested.
        canvas->painter().setReferenceMode(true);
        canvas->drawWhole(frame(n));
        canvas->painter().setReferenceMode(false);
        canvas->readPixels(wholly);
        ASSERT_EQ(parts.size(), wholly.size());
        // Searching for the first differing pixel gives a position for the failure message, where
        // comparing the vectors would dump hundreds of thousands of values. If all are equal,
        // `first` ends at the size.
        std::size_t first = 0;
        while (first < parts.size() && parts[first] == wholly[first]) ++first;
        ASSERT_EQ(first, parts.size()) << "frame " << n << " differs first at (" << first % 640 << ", " << first / 640
                                       << ")";
        // The next frame is drawn in parts over the whole drawing, the same pixels.
    }
    // The scene stands still from frame 75 to 109, which is 35 frames, so a count above 20 leaves
    // room for frames in which the layer is still being built.
    EXPECT_GT(fromLayer, 20) << "the still scene under the dim is drawn once and copied after";
}

// The first call has an unfilled canvas to draw on and reports true. The second gets an equal list
// and must report false, which tells the caller that nothing was redrawn.
TEST_F(PartialDrawing, AFrameThatChangesNothingDrawsNothing) {
    EXPECT_TRUE(canvas->drawChanges(frame(5)));
    EXPECT_FALSE(canvas->drawChanges(frame(5)));
}

}  // namespace
