// Every creature picture keeps within the room the main screen gives it: the
// picture's centre wanders between x 100 and 540 and no lower than y 350,
// and the snack and menu buttons below reach up to y 244. Each picture is
// drawn alone over white at the screen centre and the drawn pixels are
// measured from that centre. And every form stands out on its own
// background: the edge of its picture, drawn over the background where it
// walks, differs in colour from the background where it stands.
#include "ContentStage.h"
#include "ContentSupport.h"

#include "engine/app/Engine.h"
#include "engine/platform/Runtime.h"
#include "engine/render/Canvas.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Stage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>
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
// A pixel this close to the white backdrop in every channel counts as not
// drawn. SDL blends a translucent picture in the canvas's format a level or
// two darker than exact arithmetic would, so the faintest edge of a halo
// (alpha about 25) lands 13 or 14 levels from white.
constexpr int kTolerance = 14;
// How far a creature's edge must differ from its background, at least: a
// colour difference (CIE76) of 20 is plain to see, where form 5's yellow on
// its yellow sky, with no ring round it, came to 18.
constexpr double kEdgeContrast = 20;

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
    showAlone(runtime, std::move(layer));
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
    std::string error;
    auto runtime = contentRuntime(&error);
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

// A pixel in CIE L*a*b*, where distance is how different two colours look.
struct Lab {
    double l, a, b;
};

Lab lab(engine::Color4 c) {
    auto linear = [](std::uint8_t v) {
        const double x = v / 255.0;
        return x <= 0.04045 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
    };
    const double r = linear(c.r), g = linear(c.g), b = linear(c.b);
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double difference(const Lab& p, const Lab& q) {
    return std::sqrt((p.l - q.l) * (p.l - q.l) + (p.a - q.a) * (p.a - q.a) + (p.b - q.b) * (p.b - q.b));
}

// The canvas round `at`, kScan on each side, after drawing `background` and,
// when given, `creature` centred at `at`.
std::vector<engine::Color4> drawn(engine::Runtime& runtime, const std::string& background, const std::string& creature,
                                  engine::Point at) {
    auto layer = std::make_unique<engine::ColorLayer>(engine::Color4{255, 255, 255, 255});
    auto ground = engine::Sprite::fromFile(background);
    ground->setPosition(kCentreX, kCentreY);
    layer->addChild(std::move(ground));
    if (!creature.empty()) {
        auto sprite = engine::Sprite::fromFile(creature);
        sprite->setPosition(at);
        layer->addChild(std::move(sprite));
    }
    showAlone(runtime, std::move(layer));
    return pixelsAround(runtime, at, kScan, kScan);
}

// How clearly the creature's edge shows: along the band just inside its
// outline (kBand wide), how different the picture looks with the creature
// and without it, on average (CIE76 colour difference).
double edgeContrast(engine::Runtime& runtime, const std::string& background, const std::string& creature,
                    engine::Point at) {
    const std::vector<engine::Color4> ground = drawn(runtime, background, "", at);
    const std::vector<engine::Color4> both = drawn(runtime, background, creature, at);
    const int side = 2 * kScan;
    // The creature covers the pixels it changes clearly; its faint ground
    // shadow does not count.
    constexpr int kChanged = 30;
    std::vector<bool> covered(both.size());
    for (std::size_t i = 0; i < both.size(); ++i) {
        covered[i] = std::abs(both[i].r - ground[i].r) + std::abs(both[i].g - ground[i].g) +
                         std::abs(both[i].b - ground[i].b) > kChanged;
    }
    constexpr int kBand = 6;
    double sum = 0;
    int count = 0;
    for (int y = kBand; y < side - kBand; ++y) {
        for (int x = kBand; x < side - kBand; ++x) {
            const std::size_t here = static_cast<std::size_t>(y * side + x);
            if (!covered[here]) continue;
            bool nearEdge = false;
            for (int dy = -kBand; dy <= kBand && !nearEdge; ++dy) {
                for (int dx = -kBand; dx <= kBand && !nearEdge; ++dx) {
                    nearEdge = !covered[static_cast<std::size_t>((y + dy) * side + x + dx)];
                }
            }
            if (!nearEdge) continue;
            sum += difference(lab(both[here]), lab(ground[here]));
            ++count;
        }
    }
    return count ? sum / count : 0;
}

TEST(CreatureRoom, EveryFormStandsOutOnItsOwnBackground) {
    std::string error;
    auto runtime = contentRuntime(&error);
    ASSERT_NE(runtime, nullptr) << error;
    // Where the creature walks: the middle, high on the left, low on the right.
    const engine::Point walks[] = {{320, 480}, {160, 640}, {480, 380}};
    for (int form = 1; form <= 12; ++form) {
        char background[64];
        char creature[64];
        std::snprintf(background, sizeof background, "background/bg_%02d.png", form);
        std::snprintf(creature, sizeof creature, "character/character_%02d_1.png", form);
        for (const engine::Point& at : walks) {
            const double contrast = edgeContrast(*runtime, background, creature, at);
            EXPECT_GE(contrast, kEdgeContrast) << creature << " at (" << at.x << ", " << at.y << ") on " << background
                                               << " hardly stands out";
        }
    }
}

}  // namespace
}  // namespace content
