// A run's flags (--volume, --mute, --reduced-flashing) hold for that run: the
// settings file keeps the player's values, with only the player's own changes
// of the run written on top.
#include "desktop/CommandLine.h"
#include "desktop/RunSettings.h"
#include "save/SettingsFile.h"

#include "support/ScratchFiles.h"

#include <gtest/gtest.h>

namespace {

using desktop::CommandLine;
using desktop::RunSettings;

class RunSettingsTest : public ::testing::Test {
protected:
    void TearDown() override {
        GameSettings::current().onChange(nullptr);
        GameSettings::current().replace({});
    }
    testsupport::ScratchFolder folder;
};

GameSettings::Values stored() {
    GameSettings::Values values;
    values.musicVolume = 0.8f;
    values.effectsVolume = 0.6f;
    values.windowWidth = 500;
    values.windowHeight = 750;
    return values;
}

TEST_F(RunSettingsTest, FlagsHoldForTheRunAndAreNeverWritten) {
    SettingsFile::write(folder.path(), stored());
    const CommandLine line = CommandLine::parse({"--volume", "30", "--mute", "--reduced-flashing"});
    RunSettings::start(folder.path(), line);
    const GameSettings::Values& running = GameSettings::current().values();
    EXPECT_FLOAT_EQ(running.musicVolume, 0.3f);
    EXPECT_FLOAT_EQ(running.effectsVolume, 0.3f);
    EXPECT_TRUE(running.muted);
    EXPECT_TRUE(running.reducedFlashing);

    // The window moving writes the file: with the stored values, not the flags'.
    GameSettings::current().setWindowPlace({10, 20, 600, 900, false, false});
    GameSettings::Values expected = stored();
    expected.windowX = 10;
    expected.windowY = 20;
    expected.windowWidth = 600;
    expected.windowHeight = 900;
    EXPECT_EQ(SettingsFile::read(folder.path()), expected);

    // What the player changes in the overlay is theirs to keep.
    GameSettings::current().setMusicVolume(0.5f);
    GameSettings::current().setMuted(false);
    expected.musicVolume = 0.5f;
    EXPECT_EQ(SettingsFile::read(folder.path()), expected);
    EXPECT_FLOAT_EQ(GameSettings::current().values().effectsVolume, 0.3f) << "the flag still holds for the run";
}

TEST_F(RunSettingsTest, WithoutFlagsEveryChangeIsWritten) {
    RunSettings::start(folder.path(), CommandLine::parse({}));
    EXPECT_EQ(GameSettings::current().values(), GameSettings::Values{});
    GameSettings::current().setReducedFlashing(true);
    GameSettings::current().setEffectsVolume(0.25f);
    EXPECT_EQ(SettingsFile::read(folder.path()), GameSettings::current().values());
}

TEST_F(RunSettingsTest, AChangeBackToTheFlagsValueIsThePlayersToo) {
    // Muted by the flag, unmuted and muted again by the player: the last
    // change is the player's, and the file keeps it.
    RunSettings::start(folder.path(), CommandLine::parse({"--mute"}));
    GameSettings::current().setMuted(false);
    GameSettings::current().setMuted(true);
    EXPECT_TRUE(SettingsFile::read(folder.path()).muted);
}

}  // namespace
