// The countdown's twenty digit pictures.
#include "scenes/CountdownDigits.h"

#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace {
// All twenty digit sprites are made once, ten stacked at either place and hidden, and a number is
// shown by switching visibility alone. A sprite is found by its place's base tag plus its digit,
// so the two bases must lie at least 10 apart.
constexpr int kDigits = 10;
constexpr engine::Seconds kMost{99};
}  // namespace

std::unique_ptr<CountdownDigits> CountdownDigits::create(engine::Point tensAt, engine::Point onesAt, int tensTag,
                                                         int onesTag) {
    auto digits = std::unique_ptr<CountdownDigits>(new CountdownDigits(tensTag, onesTag));
    digits->addPlace(tensAt, tensTag);
    digits->addPlace(onesAt, onesTag);
    return digits;
}

void CountdownDigits::addPlace(engine::Point at, int tag) {
    for (int digit = 0; digit < kDigits; ++digit) {
        char name[32];
        std::snprintf(name, sizeof name, "bonus_count_%d.png", digit);
        auto sprite = engine::Sprite::fromFrameName(name);
        sprite->setPosition(at);
        sprite->setVisible(false);
        addChild(std::move(sprite), 0, tag + digit);
    }
}

void CountdownDigits::show(engine::Seconds seconds) {
    // The limit of 99 keeps the tens to one digit: 120 shows as 99. For 7, 7 / 10 is 0 and 7 % 10
    // is 7, so it reads 07.
    const int shown = static_cast<int>(std::clamp(seconds, engine::Seconds{0}, kMost).count());
    for (int digit = 0; digit < kDigits; ++digit) {
        if (engine::Node* tens = childByTag(tensTag_ + digit)) tens->setVisible(digit == shown / 10);
        if (engine::Node* ones = childByTag(onesTag_ + digit)) ones->setVisible(digit == shown % 10);
    }
}
