// One-by-one touch listening: each touch is offered to listeners in order
// until one claims it; only the claimer hears its moves and end.
#pragma once

#include "engine/core/Geometry.h"

#include <functional>

namespace engine {

struct Touch {
    int id = 0;
    Point location;       // design units, origin bottom left
    Point startLocation;  // where the touch began
};

struct TouchHandlers {
    // Return true to claim the touch: the claimer alone receives its moves and
    // end, and listeners after it never see it. Returning false passes it on.
    std::function<bool(const Touch&)> began;
    std::function<void(const Touch&)> moved;
    std::function<void(const Touch&)> ended;
    std::function<void(const Touch&)> cancelled;
};

class TouchPriority {
public:
    static TouchPriority sceneGraph() { return TouchPriority(true, 0); }
    static TouchPriority fixed(int priority) { return TouchPriority(false, priority); }
    bool isSceneGraph() const { return sceneGraph_; }
    int value() const { return value_; }

private:
    TouchPriority(bool sceneGraph, int value) : sceneGraph_(sceneGraph), value_(value) {}
    bool sceneGraph_;
    int value_;
};

using TouchListenerId = int;

enum class TouchPhase { began, moved, ended, cancelled };

}  // namespace engine
