// Depth counting for FrameScope. All engine callbacks run on one thread.
#include "engine/core/FrameScope.h"

namespace engine {

namespace {
int depth = 0;
long frameSerial = 0;
void (*onLeave)() = nullptr;
}  // namespace

FrameScope::FrameScope() { ++depth; }

FrameScope::~FrameScope() {
    if (--depth == 0 && onLeave) onLeave();
}

bool FrameScope::active() { return depth > 0; }
void FrameScope::setOnLeave(void (*hook)()) { onLeave = hook; }
long FrameScope::serial() { return frameSerial; }
void FrameScope::beginFrame() { ++frameSerial; }

}  // namespace engine
