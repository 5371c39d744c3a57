// One-line diagnostics, on stderr unless the shell sends them elsewhere (the
// phone's system log). The engine logs missing content and refused input
// here; nothing is ever shown to the player.
#pragma once

#include <string_view>

namespace engine {

void logLine(std::string_view message);

// What every line starts with ("<prefix>: message"); the runtime sets the
// game's own at start-up.
void setLogPrefix(std::string_view prefix);

// Where finished lines go instead of stderr: `writer` gets the prefix and the
// line, one call per line, never two at once. Null goes back to stderr.
using LogWriter = void (*)(std::string_view prefix, std::string_view line);
void setLogWriter(LogWriter writer);

// Logs `message` only the first time it is seen, so a missing file asked for
// every frame costs one line, not thousands.
void logOnce(std::string_view message);

}  // namespace engine
