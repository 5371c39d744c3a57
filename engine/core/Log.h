// One-line diagnostics on stderr. The engine logs missing content and refused
// input here; nothing is ever shown to the player.
#pragma once

#include <string_view>

namespace engine {

void logLine(std::string_view message);

// What every line starts with ("<prefix>: message"); the runtime sets the
// game's own at start-up.
void setLogPrefix(std::string_view prefix);

// Logs `message` only the first time it is seen, so a missing file asked for
// every frame costs one line, not thousands.
void logOnce(std::string_view message);

}  // namespace engine
