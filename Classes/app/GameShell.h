// What every shell does around the game, whichever starts it (the desktop's
// main, the phone's SDL_main): refuse a content folder without the game's
// lists, start the player's settings, and answer the shell's hooks.
//
//   if (auto missing = GameShell::missingList(options.resources)) { ... refuse ... }
//   auto runtime = engine::Runtime::create(options, &error);
//   GameShell::startSettings(*options.dataDir, runtime->audio());
//   engine::WindowDriver driver(*runtime, app, GameShell::hooks());
#pragma once

#include "save/GameSettings.h"

#include "engine/platform/ShellHooks.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace engine {
class Audio;
}

namespace GameShell {

// The first of the game's lists missing from `resources`, or nothing. Without
// them the game would run on, blind, with a line for every name it misses.
std::optional<std::string> missingList(const std::filesystem::path& resources);

// The player's settings from `dataDir`, changed by `forThisRun` (flags that
// hold for one run and are not written back), put into effect; every later
// change is written to the data folder.
void startSettings(const std::filesystem::path& dataDir, engine::Audio& audio,
                   const std::function<void(GameSettings::Values&)>& forThisRun = {});

// The hooks the game answers: the host's two callbacks, a windowed window's
// new size (kept in the settings), and Esc (the settings, over any scene).
engine::ShellHooks hooks();

}  // namespace GameShell
