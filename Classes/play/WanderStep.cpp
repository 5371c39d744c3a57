// The shared wander step of the creature and the food.
#include "play/WanderStep.h"

#include "app/ScreenGeometry.h"

#include "engine/app/Engine.h"
#include "engine/core/Random.h"
#include "engine/scene/Sprite.h"

#include <cstdint>

namespace {

// The margins that keep a wanderer clear of the screen edges and the UI rows.
constexpr float kSideMargin = 100;
constexpr float kBottomLimit = 350;
constexpr float kTopMargin = 370;

// A left or right choice out of ten; below this the step goes left (or down).
constexpr std::uint32_t kDirectionDraw = 10;
constexpr std::uint32_t kDirectionSplit = 5;

std::uint32_t nextRandom() { return engine::Engine::current().random().next(); }

// Up to `extent` points; nothing for a zero extent, which would divide by zero.
float stepOf(std::uint32_t extent) { return static_cast<float>(extent > 0 ? nextRandom() % extent : 0); }

bool towardsLower() { return nextRandom() % kDirectionDraw < kDirectionSplit; }

}  // namespace

engine::Point nextWanderStep(engine::Sprite& sprite) {
    float x = sprite.position().x;
    float y = sprite.position().y;
    const auto w = static_cast<std::uint32_t>(sprite.contentSize().width);
    const auto h = static_cast<std::uint32_t>(sprite.contentSize().height);

    const float dx = stepOf(w);
    if (towardsLower()) {
        sprite.setFlippedX(false);
        x -= dx;
        if (x < kSideMargin) x = kSideMargin;
    } else {
        sprite.setFlippedX(true);
        x += dx;
        const float right = static_cast<float>(static_cast<int>(ScreenGeometry::width())) - kSideMargin;
        if (x > right) x = right;
    }
    const float dy = stepOf(h);
    if (towardsLower()) {
        y -= dy;
        if (y < kBottomLimit) y = kBottomLimit;
    } else {
        y += dy;
        const float top = static_cast<float>(static_cast<int>(ScreenGeometry::height())) - kTopMargin;
        if (y > top) y = top;
    }
    return {x, y};
}
