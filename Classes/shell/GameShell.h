// What the shells do around the game, whichever starts it (the desktop's
// main, the phone's SDL_main): refuse a content folder without the game's
// lists, play a language only where its lists are, open the settings for Esc
// or a controller's Start, and (where no flags change them) start the
// player's settings as the data folder keeps them.
//
//   if (auto missing = GameShell::missingList(options.resources)) { ... refuse ... }
//   auto runtime = engine::Runtime::create(options, &error);
//   GameShell::startSettings(*options.dataDir, runtime->audio());
//   GameShell::startLanguage(options.resources, wanted);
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

// `wanted` as the language of this run where `resources` has its lists,
// else Japanese, the game's first language, with a line saying why (the game
// would otherwise play in holes). The language in use.
Language startLanguage(const std::filesystem::path& resources, Language wanted);

// The player's settings from `dataDir`, put into effect; every later change
// is written there. (The desktop puts its flags on top: desktop/RunSettings.)
void startSettings(const std::filesystem::path& dataDir, engine::Audio& audio);

// Esc or a controller's Start: the settings over the running scene, or away.
void escapePressed();

}  // namespace GameShell
