// The review prompt: asks for a rating in the app store and, the first time the player follows it from an armed opening (payload "1"), gives one item.
#pragma once

#include "DialogLayer.h"

#include <memory>

namespace engine {
class Event;
}

class ReviewLayer : public DialogLayer {
public:
    // Builds the dialog hidden, its buttons disabled, listening for "OPENREVIEW";
    // null on failure.
    static std::unique_ptr<ReviewLayer> create();

    // Runs on every "OPENREVIEW"; the dialog ends with "CLOSEREVIEW".
    void observerOpenReview(const engine::Event& event);

private:
    ReviewLayer();
    bool init();
};
