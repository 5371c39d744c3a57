// Keeps the player's settings in "settings.json" in the data folder, apart
// from the saved state: read once at start-up, written whole (through a
// temporary file of a random name and a rename, owner-only) whenever a
// setting changes. A damaged file, or one larger than any settings file, is
// set aside as "settings.json.damaged-<unix time>" with one log line, and
// the defaults are used.
//
//   GameSettings::current().replace(SettingsFile::read(dataDir));
//   SettingsFile::keepWritten(dataDir);   // every change is saved
#pragma once

#include "save/GameSettings.h"

#include <cstddef>
#include <filesystem>

class SettingsFile {
public:
    static constexpr const char* kFileName = "settings.json";
    // A settings file is a few hundred bytes; beyond this it is damaged.
    static constexpr std::size_t kLargestFile = 64 * 1024;

    static GameSettings::Values read(const std::filesystem::path& dataDir);
    // False (with one log line) when the file cannot be written.
    static bool write(const std::filesystem::path& dataDir, const GameSettings::Values& values);
    // Writes the current settings' every change into `dataDir`.
    static void keepWritten(const std::filesystem::path& dataDir);
};
