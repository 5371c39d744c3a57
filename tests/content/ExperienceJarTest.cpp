// The experience jar as the main screen and the bonus stage stack it (the
// empty glass, the fill, the jar over both) shows the same window over any
// background: the clouds of the sky and the bunting of the bonus stage never
// show through its glass, however full it is.
#include "ContentStage.h"
#include "ContentSupport.h"

#include "engine/app/Engine.h"
#include "engine/platform/Runtime.h"
#include "engine/render/Canvas.h"
#include "engine/render/FrameCache.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Stage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace content {
namespace {

constexpr engine::Point kAt{320, 480};
// The jar's clear window, from its centre: 88 by 52.
constexpr int kHalfWidth = 44;
constexpr int kHalfHeight = 26;
// Two drawings of one window count as the same within this many levels a
// channel (the blending rounds a level or two either way).
constexpr int kTolerance = 3;

std::vector<engine::Color4> window(engine::Runtime& runtime, engine::Color4 behind, const char* jar, float percentage) {
    auto layer = std::make_unique<engine::ColorLayer>(behind);
    auto glass = engine::Sprite::fromFrameName("main_ui_EXP_glass.png");
    glass->setPosition(kAt);
    layer->addChild(std::move(glass));
    auto bar = std::make_unique<engine::ProgressBar>(runtime.engine().frames().frame("main_ui_EXP_2.png"),
                                                     engine::BarDirection::bottomToTop);
    bar->setPosition(kAt);
    bar->setPercentage(percentage);
    layer->addChild(std::move(bar));
    auto frame = engine::Sprite::fromFrameName(jar);
    frame->setPosition(kAt);
    layer->addChild(std::move(frame));
    showAlone(runtime, std::move(layer));
    return pixelsAround(runtime, kAt, kHalfWidth, kHalfHeight);
}

TEST(ExperienceJar, NothingBehindTheJarShowsThroughItsGlass) {
    std::string error;
    auto runtime = contentRuntime(&error);
    ASSERT_NE(runtime, nullptr) << error;
    runtime->engine().frames().addSheet("image.plist");
    ASSERT_TRUE(runtime->engine().frames().contains("main_ui_EXP_glass.png")) << "no empty glass in the sheet";

    for (const char* jar : {"main_ui_EXP.png", "main_ui_EXP_3.png"}) {
        for (const float percentage : {0.0f, 12.0f, 50.0f, 100.0f}) {
            SCOPED_TRACE(std::string(jar) + " at " + std::to_string(percentage) + " %");
            const std::vector<engine::Color4> overBlack = window(*runtime, {0, 0, 0, 255}, jar, percentage);
            const std::vector<engine::Color4> overWhite = window(*runtime, {255, 255, 255, 255}, jar, percentage);
            ASSERT_EQ(overBlack.size(), overWhite.size());
            int differing = 0;
            for (std::size_t i = 0; i < overBlack.size(); ++i) {
                const engine::Color4 a = overBlack[i];
                const engine::Color4 b = overWhite[i];
                differing += std::abs(a.r - b.r) > kTolerance || std::abs(a.g - b.g) > kTolerance ||
                             std::abs(a.b - b.b) > kTolerance;
            }
            EXPECT_EQ(differing, 0) << "of the window's " << overBlack.size() << " pixels, " << differing
                                    << " show what lies behind the jar";
        }
    }
}

}  // namespace
}  // namespace content
