// The canvas size is the engine's design size; random places keep clear of
// the screen's left edge and the bottom UI row.
#include "app/ScreenGeometry.h"

#include "engine/app/Engine.h"
#include "engine/core/Random.h"
#include "engine/scene/Stage.h"

#include <cstdint>

namespace {

// Reads the canvas size from the current engine's stage on each call and derives the centre and
// the random places from it. Everything but the view scale needs an engine with a stage.
constexpr int kRandomLeftMargin = 100;
constexpr int kRandomBottom = 350;
constexpr int kRandomHeightCut = 720;

}  // namespace

float ScreenGeometry::width() { return engine::Engine::current().stage().designSize().width; }

float ScreenGeometry::height() { return engine::Engine::current().stage().designSize().height; }

engine::ViewScale ScreenGeometry::viewScale() {
    if (!engine::Engine::installed()) return {};
    const engine::Stage* stage = engine::Engine::current().stageOrNull();
    return stage ? stage->viewScale() : engine::ViewScale{};
}

engine::Point ScreenGeometry::center() { return {width() / 2, height() / 2}; }

engine::Point ScreenGeometry::centerCharacter() { return center(); }

engine::Point ScreenGeometry::randomPoint() {
    engine::Random& random = engine::Engine::current().random();
    // The x draw comes first; swapping the two would move every place in a run with a fixed seed.
    const std::uint32_t r1 = random.next();
    const std::uint32_t r2 = random.next();
    // On a 640 by 960 canvas the spans are 540 and 240, giving x 100 to 639 and y 350 to 589. The
    // canvas must be wider than 100 and higher than 720, or the unsigned spans become zero or
    // wrap.
    const auto spanX = static_cast<std::uint32_t>(static_cast<int>(width()) - kRandomLeftMargin);
    const auto spanY = static_cast<std::uint32_t>(static_cast<int>(height()) - kRandomHeightCut);
    return {static_cast<float>(r1 % spanX + kRandomLeftMargin), static_cast<float>(r2 % spanY + kRandomBottom)};
}
