// What the native-ad frame holds where no ad network fills it (desktop and
// headless runs; a host that shows the network's views says so with
// Host::hasAdViews, and the main scene then makes no card): a small card of the game's own with one tip about the
// game, the next tip at each native-ad refresh. With no tips in the word
// list it draws nothing.
#pragma once

#include "engine/scene/Node.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Label;
}

class NativeAdCard : public engine::Node {
public:
    // A card filling a frame of `frameSize`, showing the first tip.
    static std::unique_ptr<NativeAdCard> create(engine::Size frameSize);

    // Moves on to the next tip, after the last back to the first.
    void showNextTip();

    const std::string& tip() const;
    std::size_t tipCount() const { return tips_.size(); }

private:
    NativeAdCard() = default;
    bool init(engine::Size frameSize);

    std::vector<std::string> tips_;
    std::size_t current_ = 0;
    engine::Label* text_ = nullptr;
};
