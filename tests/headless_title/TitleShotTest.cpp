// What the title shows: a screenshot taken by the built game at 3.5 s holds
// the real title picture and the start sign (not a blank canvas, not the
// missing-picture placeholder), and one at 1 s holds the picture alone.
// The screenshots are read back through the engine itself: each is shown as a
// sprite on a canvas of the same size and its pixels are sampled.
#include "TitleRun.h"

#include "engine/app/Engine.h"
#include "engine/platform/Runtime.h"
#include "engine/render/Canvas.h"
#include "engine/render/FrameCache.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Stage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

namespace titlerun {
namespace {

constexpr int kStep = 8;  // sample every 8th pixel both ways
constexpr int kTolerance = 8;
constexpr engine::Point kCentre{320, 480};
constexpr engine::Point kSignPosition{320, 600};

struct Sample {
    int x;
    int y;
    engine::Color4 color;
};
using Picture = std::vector<Sample>;

std::unique_ptr<engine::Runtime> runtimeOn(const std::filesystem::path& resources) {
    engine::RuntimeOptions options;
    options.headless = true;
    options.resources = resources;
    options.clockStart = engine::UnixTime{1797986756};
    std::string error;
    auto runtime = engine::Runtime::create(options, &error);
    EXPECT_NE(runtime, nullptr) << error;
    return runtime;
}

// Draws `layer` alone and samples the canvas.
Picture render(engine::Runtime& runtime, std::unique_ptr<engine::Node> layer) {
    runtime.stage().runWithScene(engine::Scene::wrapping(std::move(layer)));
    runtime.stepFrame();
    runtime.drawToCanvas();
    Picture picture;
    for (int y = 0; y < 960; y += kStep) {
        for (int x = 0; x < 640; x += kStep) picture.push_back({x, y, runtime.canvas().pixelAt(x, y)});
    }
    return picture;
}

std::unique_ptr<engine::Node> layerWith(std::unique_ptr<engine::Sprite> sprite, engine::Point at) {
    auto layer = std::make_unique<engine::Layer>();
    sprite->setPosition(at);
    layer->addChild(std::move(sprite));
    return layer;
}

bool close(engine::Color4 a, engine::Color4 b) {
    return std::abs(a.r - b.r) <= kTolerance && std::abs(a.g - b.g) <= kTolerance && std::abs(a.b - b.b) <= kTolerance;
}

// How many samples differ between two pictures, inside or outside `box`.
struct Differences {
    int inside = 0;
    int outside = 0;
};
Differences compare(const Picture& a, const Picture& b, engine::Rect box) {
    Differences d;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        if (close(a[i].color, b[i].color)) continue;
        const engine::Point p{static_cast<float>(a[i].x), static_cast<float>(a[i].y)};
        (box.contains(p) ? d.inside : d.outside)++;
    }
    return d;
}

TEST(HeadlessTitle, ScreenshotShowsTheTitlePictureAndTheStartSign) {
    TitleRun run;
    ASSERT_EQ(run.play("wait 1\nshot early.png\nwait 2.5\nshot title.png\n"), 0) << run.errors();
    ASSERT_TRUE(std::filesystem::exists(run.file("title.png")));

    Picture early;
    Picture shot;
    {
        auto runtime = runtimeOn(run.file(""));
        ASSERT_NE(runtime, nullptr);
        early = render(*runtime, layerWith(engine::Sprite::fromFile("early.png"), kCentre));
        shot = render(*runtime, layerWith(engine::Sprite::fromFile("title.png"), kCentre));
    }

    Picture titleOnly;
    Picture titleAndSign;
    engine::Rect signBox;
    {
        auto runtime = runtimeOn(POMEREL_RESOURCES);
        ASSERT_NE(runtime, nullptr);
        engine::Engine& engine = runtime->engine();
        ASSERT_FALSE(engine.textures().load("background/title2.png")->isPlaceholder()) << "no title picture";
        engine.frames().addSheet("image.plist");
        ASSERT_TRUE(engine.frames().contains("touchstart.png")) << "no start sign in the sheet";

        titleOnly = render(*runtime, layerWith(engine::Sprite::fromFile("background/title2.png"), kCentre));
        auto layer = layerWith(engine::Sprite::fromFile("background/title2.png"), kCentre);
        auto sign = engine::Sprite::fromFrameName("touchstart.png");
        sign->setPosition(kSignPosition);
        signBox = sign->boundingBox();
        layer->addChild(std::move(sign));
        titleAndSign = render(*runtime, std::move(layer));
    }
    ASSERT_EQ(shot.size(), titleAndSign.size());

    std::set<std::uint32_t> colours;
    for (const Sample& s : shot) colours.insert((s.color.r << 16) | (s.color.g << 8) | s.color.b);
    EXPECT_GT(colours.size(), 20u) << "the screenshot is nearly blank";

    const Differences earlyVsTitle = compare(early, titleOnly, signBox);
    EXPECT_EQ(earlyVsTitle.inside + earlyVsTitle.outside, 0) << "at 1 s the title shows its picture alone";

    const Differences shotVsExpected = compare(shot, titleAndSign, signBox);
    EXPECT_EQ(shotVsExpected.inside + shotVsExpected.outside, 0) << "at 3.5 s: the picture and the sign";

    const Differences signDrawn = compare(titleAndSign, titleOnly, signBox);
    EXPECT_GT(signDrawn.inside, 10) << "the sign stands out from the picture";
    EXPECT_EQ(signDrawn.outside, 0);
}

}  // namespace
}  // namespace titlerun
