// A missing file is a first run, not damage: nothing is logged. The file is
// opened without following a link or waiting on a FIFO, and read up to a
// size no settings file comes near, so nothing put in its place can hang
// or swamp the start-up.
#include "save/SettingsFile.h"

#include "engine/core/FileAccess.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace fs = std::filesystem;

GameSettings::Values SettingsFile::read(const fs::path& dataDir) {
    const fs::path file = dataDir / kFileName;
    const engine::FileRead read = engine::readRegularFile(file, kLargestFile);
    if (read.missing) return {};
    std::string why = read.problem;
    if (read.text) {
        if (std::optional<GameSettings::Values> values = GameSettings::fromJson(*read.text, &why)) return *values;
    } else if (engine::notARegularFile(file)) {
        // Not ours to move: the start-up refuses such an entry; left alone here too.
        engine::logLine("settings: cannot read " + file.string() + " (" + why + "); using the defaults");
        return {};
    }
    const fs::path aside = file.string() + ".damaged-" + std::to_string(engine::SystemClock().now().seconds());
    std::error_code ec;
    fs::rename(file, aside, ec);
    engine::logLine("settings: " + file.string() + " is damaged (" + why + "); using the defaults" +
                    (ec ? std::string() : ", the file is kept as " + aside.string()));
    return {};
}

bool SettingsFile::write(const fs::path& dataDir, const GameSettings::Values& values) {
    const fs::path file = dataDir / kFileName;
    if (std::optional<std::string> problem = engine::replaceFile(file, GameSettings::toJson(values), 0600)) {
        engine::logLine("settings: " + *problem);
        return false;
    }
    return true;
}

void SettingsFile::keepWritten(const fs::path& dataDir) {
    GameSettings::current().onChange([dataDir](const GameSettings::Values& values) { write(dataDir, values); });
}
