// What a game tells the engine about itself when it starts: the size of its
// design canvas, its window title, the names of its saved-state and lock
// files and the mark its saved state carries, how a second running copy is
// named when it is refused, the prefix of log lines, and how its labels lay
// out text. The engine knows no game; these defaults only serve
// its own tests.
//
//   engine::RuntimeOptions options;
//   options.app = GameApp::settings();
#pragma once

#include "engine/core/Geometry.h"
#include "engine/render/TextStyle.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct AppSettings {
    Size designSize{640, 960};               // design units, origin bottom left
    std::string windowTitle = "engine";
    std::string storeFileName = "state.db";  // inside the data directory
    std::string lockFileName = "state.lock";
    std::int64_t storeApplicationId = 0;     // SQLite's application_id of the store (0: none)
    // The game's other files in the data directory, which must be regular
    // files like the store (never a link the game would follow).
    std::vector<std::string> dataFileNames;
    std::string otherCopy = "another copy";  // "<otherCopy> is already using <dir>"
    std::string logPrefix = "engine";        // "<logPrefix>: <message>"
    TextStyle text;                          // line breaking language and spacing of every label
};

}  // namespace engine
