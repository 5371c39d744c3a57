// The player's settings for one run: the file's values with this run's flags
// on top (--volume, --mute, --reduced-flashing), which hold for the run only.
// What is written back at each change is the file's values with the player's
// own changes: a flag never reaches the file, a change in the overlay does.
//
//   desktop::RunSettings::start(dataDir, line);   // reads, applies the flags, keeps the file written
#pragma once

#include "save/GameSettings.h"

#include <filesystem>
#include <optional>

namespace desktop {

struct CommandLine;

struct RunSettings {
    // Reads the file in `dataDir`, puts the values with the flags on top into
    // GameSettings::current() and writes the file again at every change.
    static void start(const std::filesystem::path& dataDir, const CommandLine& line);

    // The values with this run's flags on top.
    static GameSettings::Values withFlags(GameSettings::Values stored, const CommandLine& line);
    // What the file holds after a change from `before` to `now` in a run that
    // started from `stored`: every value the change touched comes from `now`,
    // every other one stays as stored.
    static GameSettings::Values toWrite(const GameSettings::Values& stored, const GameSettings::Values& before,
                                        const GameSettings::Values& now);
};

}  // namespace desktop
