// Every creature picture keeps within the room the main screen gives it: the
// picture's centre wanders between x 100 and 540 and no lower than y 350,
// and the snack and menu buttons below reach up to y 244. Each picture is
// drawn alone over white at the screen centre and the drawn pixels are
// measured from that centre.
#include "ContentSupport.h"

#include "engine/app/Engine.h"
#include "engine/platform/Runtime.h"
#include "engine/render/Canvas.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Stage.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <algorithm>
#include <memory>
#include <string>

namespace content {
namespace {

constexpr int kCentreX = 320;
constexpr int kCentreY = 480;
constexpr int kLowestWalk = 350;
constexpr int kButtonsTop = 244;
constexpr int kGapAboveButtons = 4;
constexpr int kLeftmostWalk = 100;  // the same room on the right: 540 on a 640 wide screen
constexpr int kScan = 160;          // half the square searched round the centre
constexpr int kTolerance = 12;

struct Extent {
    int below = 0;  // lowest drawn pixel, below the centre
    int left = 0;   // furthest drawn pixel left of the centre
    int right = 0;  // and right of it
    bool drawn = false;
};

Extent measure(engine::Runtime& runtime, const std::string& file) {
    auto layer = std::make_unique<engine::ColorLayer>(engine::Color4{255, 255, 255, 255});
    auto sprite = engine::Sprite::fromFile(file);
    sprite->setPosition(kCentreX, kCentreY);
    layer->addChild(std::move(sprite));
    runtime.stage().runWithScene(engine::Scene::wrapping(std::move(layer)));
    runtime.stepFrame();
    runtime.drawToCanvas();
    Extent e;
    for (int y = kCentreY - kScan; y < kCentreY + kScan; ++y) {
        for (int x = kCentreX - kScan; x < kCentreX + kScan; ++x) {
            const engine::Color4 c = runtime.canvas().pixelAt(x, y);
            if (255 - c.r <= kTolerance && 255 - c.g <= kTolerance && 255 - c.b <= kTolerance) continue;
            e.drawn = true;
            e.below = std::max(e.below, kCentreY - y);
            e.left = std::max(e.left, kCentreX - x);
            e.right = std::max(e.right, x - kCentreX);
        }
    }
    return e;
}

TEST(CreatureRoom, EveryFormStaysAboveTheButtonsAndOnTheScreen) {
    engine::RuntimeOptions options;
    options.headless = true;
    options.resources = root();
    std::string error;
    auto runtime = engine::Runtime::create(options, &error);
    ASSERT_NE(runtime, nullptr) << error;

    for (int form = 1; form <= 12; ++form) {
        int pictures = 0;
        for (int variant = 1; variant <= 5; ++variant) {
            char name[64];
            std::snprintf(name, sizeof name, "character/character_%02d_%d.png", form, variant);
            if (!find(name)) continue;
            ++pictures;
            SCOPED_TRACE(name);
            const Extent e = measure(*runtime, name);
            ASSERT_TRUE(e.drawn) << "nothing drawn";
            EXPECT_GE(kLowestWalk - e.below, kButtonsTop + kGapAboveButtons) << "the feet reach the buttons";
            EXPECT_LE(e.left, kLeftmostWalk) << "off the left edge";
            EXPECT_LE(e.right, kLeftmostWalk) << "off the right edge";
        }
        EXPECT_GE(pictures, 3) << "form " << form;
    }
}

}  // namespace
}  // namespace content
