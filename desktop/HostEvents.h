// The host's two callbacks, as a script raises them (`host share-finished`,
// `host app-finished`) and as the window's F5 and F6 stand in for them. The
// desktop shell and the frame benchmarks, which replay the tour, use the same.
#pragma once

#include "engine/platform/ShellHooks.h"

#include <vector>

namespace desktop {

std::vector<engine::HostEvent> hostEvents();

}  // namespace desktop
