// Changes are told apart from flags by comparing each value with the one it
// had just before: what moved is the player's doing, the rest was the flag's.
#include "desktop/RunSettings.h"

#include "desktop/CommandLine.h"
#include "save/SettingsFile.h"

namespace desktop {

namespace {

template <class Value>
void keepUnlessChanged(Value& written, const Value& stored, const Value& before, const Value& now) {
    written = now == before ? stored : now;
}

}  // namespace

GameSettings::Values RunSettings::withFlags(GameSettings::Values stored, const CommandLine& line) {
    if (line.volume) stored.musicVolume = stored.effectsVolume = static_cast<float>(*line.volume) / 100.0f;
    if (line.mute) stored.muted = true;
    if (line.reducedFlashing) stored.reducedFlashing = true;
    return stored;
}

GameSettings::Values RunSettings::toWrite(const GameSettings::Values& stored, const GameSettings::Values& before,
                                          const GameSettings::Values& now) {
    // A field without a keepUnlessChanged line below is written as it is now, so a field that a
    // flag can override needs one, or the flag's value reaches the file.
    GameSettings::Values written = now;
    keepUnlessChanged(written.musicVolume, stored.musicVolume, before.musicVolume, now.musicVolume);
    keepUnlessChanged(written.effectsVolume, stored.effectsVolume, before.effectsVolume, now.effectsVolume);
    keepUnlessChanged(written.muted, stored.muted, before.muted, now.muted);
    keepUnlessChanged(written.reducedFlashing, stored.reducedFlashing, before.reducedFlashing, now.reducedFlashing);
    return written;
}

void RunSettings::start(const std::filesystem::path& dataDir, const CommandLine& line) {
    const GameSettings::Values stored = SettingsFile::read(dataDir);
    const GameSettings::Values started = withFlags(stored, line);
    GameSettings::current().replace(started);
    // Registered after the replacement, so the flags' values do not arrive here as a change. Both
    // captured snapshots advance each time, hence `mutable`: the next change is compared with this
    // one, and earlier changes stay in `stored`.
    GameSettings::current().onChange([dataDir, stored = stored, before = started](const GameSettings::Values& now) mutable {
        stored = toWrite(stored, before, now);
        before = now;
        SettingsFile::write(dataDir, stored);
    });
}

}  // namespace desktop
