// What the shells do around the game, whichever starts it (the desktop's
// main, the phone's SDL_main): refuse a content folder without the game's
// lists, open the settings for Esc or a controller's Start, and (where no
// flags change them) start the player's settings as the data folder keeps
// them.
//
//   if (auto missing = GameShell::missingList(options.resources)) { ... refuse ... }
//   auto runtime = engine::Runtime::create(options, &error);
//   GameShell::startSettings(*options.dataDir, runtime->audio());
//   hooks.escapePressed = GameShell::escapePressed;
#pragma once

#include "app/GameLanguage.h"

#include <filesystem>
#include <optional>
#include <string>

namespace engine {
class Audio;
}

namespace GameShell {

// The first of the game's lists in `language` missing from `resources`, or
// nothing. Without them the game would run on, blind, with a line for every
// name it misses.
std::optional<std::string> missingList(const std::filesystem::path& resources,
                                       Language language = Language::japanese);

// The player's settings from `dataDir`, put into effect; every later change
// is written there. (The desktop puts its flags on top: desktop/RunSettings.)
void startSettings(const std::filesystem::path& dataDir, engine::Audio& audio);

// Esc or a controller's Start: the settings over the running scene, or away.
void escapePressed();

}  // namespace GameShell
