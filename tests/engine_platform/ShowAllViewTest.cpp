// Mouse and finger positions in a window of any shape land on the same
// design point the player sees under them.
#include "engine/platform/ShowAllView.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

constexpr Size kCanvas{640, 960};

TEST(ShowAllView, FitsTheWholeCanvasWithBarsOnTheOtherAxis) {
    const struct {
        float width;
        float height;
        float scale;
        float barX;
        float barY;
    } cases[] = {
        {640, 960, 1, 0, 0},       // exact
        {320, 480, 0.5f, 0, 0},    // same shape, smaller
        {1280, 960, 1, 320, 0},    // wide: bars left and right
        {640, 1280, 1, 0, 160},    // tall: bars above and below
        {1920, 1080, 1.125f, 600, 0},
        {1280, 1920, 2, 0, 0},     // a high-DPI window of 640 × 960 points
    };
    for (const auto& c : cases) {
        const ShowAllView view = ShowAllView::fit(kCanvas, c.width, c.height);
        EXPECT_FLOAT_EQ(view.scale, c.scale) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(view.offsetX, c.barX) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(view.offsetY, c.barY) << c.width << "x" << c.height;
    }
}

TEST(ShowAllView, OutputPixelsBecomeDesignPointsWithTheOriginBottomLeft) {
    const ShowAllView wide = ShowAllView::fit(kCanvas, 1280, 960);
    EXPECT_EQ(wide.toDesign(640, 480), (Point{320, 480}));  // the centre
    EXPECT_EQ(wide.toDesign(320, 960), (Point{0, 0}));      // bottom-left corner of the canvas
    EXPECT_EQ(wide.toDesign(960, 0), (Point{640, 960}));    // top-right corner
    EXPECT_LT(wide.toDesign(100, 480).x, 0);                // in the left bar: off the canvas

    const ShowAllView sharp = ShowAllView::fit(kCanvas, 1280, 1920);
    EXPECT_EQ(sharp.toDesign(200, 1720), (Point{100, 100}));
}

TEST(ShowAllView, AnEmptyWindowLeavesTheScaleAtOne) {
    const ShowAllView view = ShowAllView::fit(kCanvas, 0, 0);
    EXPECT_FLOAT_EQ(view.scale, 1);
    EXPECT_EQ(view.toDesign(10, 950), (Point{10, 10}));
}

}  // namespace
}  // namespace engine
