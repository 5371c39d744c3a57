// Marks the stretches where engine callbacks run (a frame, a touch, an event
// post). Inside one, nodes that are removed are kept alive until the
// outermost stretch ends, so no callback ever runs on a destroyed node. The
// frame serial tells actions started during a frame to wait for the next one.
#pragma once

namespace engine {

class FrameScope {
public:
    FrameScope();
    ~FrameScope();
    FrameScope(const FrameScope&) = delete;
    FrameScope& operator=(const FrameScope&) = delete;

    static bool active();
    // Called when the outermost scope ends (the scene graph destroys the
    // nodes removed meanwhile).
    static void setOnLeave(void (*hook)());

    // The number of the frame now running, or of the last one run.
    static long serial();
    static void beginFrame();
};

}  // namespace engine
