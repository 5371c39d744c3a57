// What the shells do around the game, whichever starts it (the desktop's
// main, the phone's SDL_main): refuse a content folder without the game's
// lists, answer the hooks every shell has, and (where no flags change them)
// start the player's settings as the data folder keeps them.
//
//   if (auto missing = GameShell::missingList(options.resources)) { ... refuse ... }
//   auto runtime = engine::Runtime::create(options, &error);
//   GameShell::startSettings(*options.dataDir, runtime->audio());
//   engine::WindowDriver driver(*runtime, app, GameShell::hooks());
#pragma once

#include "engine/platform/ShellHooks.h"

#include <filesystem>
#include <optional>
#include <string>

namespace engine {
class Audio;
}

namespace GameShell {

// The first of the game's lists missing from `resources`, or nothing. Without
// them the game would run on, blind, with a line for every name it misses.
std::optional<std::string> missingList(const std::filesystem::path& resources);

// The player's settings from `dataDir`, put into effect; every later change
// is written there. (The desktop puts its flags on top: desktop/RunSettings.)
void startSettings(const std::filesystem::path& dataDir, engine::Audio& audio);

// The hooks the game answers in every shell: the host's two callbacks, Esc or
// a controller's Start (the settings, over any scene), and the keys, the
// controller and the wheel finding their way round the screen. A shell adds
// its own.
engine::ShellHooks hooks();

}  // namespace GameShell
