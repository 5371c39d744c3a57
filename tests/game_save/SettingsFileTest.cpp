// The player's settings file: read at start-up, written whole at every
// change, and set aside (defaults, one log line) when it is damaged.
#include "save/GameSettings.h"
#include "save/SettingsFile.h"

#include "support/ScratchFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using testsupport::readFile;
using testsupport::ScratchFolder;
using testsupport::writeFile;

// Finds the files a damaged settings file was renamed to. What follows the prefix varies, so tests
// match the prefix and count the results.
std::vector<fs::path> setAside(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with("settings.json.damaged-")) found.push_back(entry.path());
    }
    return found;
}

// GameSettings::current() is shared by the whole process, so what one test changes would reach the
// next without the reset in TearDown.
class SettingsFileTest : public ::testing::Test {
protected:
    void TearDown() override {
        // The change handler goes first, so that resetting the values cannot write into this
        // test's folder.
        GameSettings::current().onChange(nullptr);
        GameSettings::current().replace({});
    }
    ScratchFolder folder;
};

// A missing file is the normal first start and not damage, so no file may be set aside for it.
TEST_F(SettingsFileTest, NoFileIsTheDefaultsAndNothingIsSetAside) {
    EXPECT_EQ(SettingsFile::read(folder.path()), GameSettings::Values{});
    EXPECT_TRUE(setAside(folder.path()).empty());
}

TEST_F(SettingsFileTest, EveryChangeIsWrittenAtOnceAndReadBack) {
    // Ties later changes to the file in this folder. Tests that skip this call change the values
    // in memory alone.
    SettingsFile::keepWritten(folder.path());
    GameSettings& settings = GameSettings::current();
    settings.setMusicVolume(0.25f);
    // Read from disk straight after the setter, with no flush between. 0.25 and 0.5 are exact in
    // binary, so plain equality holds after the trip through text.
    EXPECT_EQ(SettingsFile::read(folder.path()).musicVolume, 0.25f);
    settings.setEffectsVolume(0.5f);
    settings.setMuted(true);
    settings.setReducedFlashing(true);
    // The order is x, y, width, height, maximized, fullscreen, as the checks below read them back.
    settings.setWindowPlace({-40, 25, 800, 1200, true, false});
    settings.setLanguage(Language::english);
    const GameSettings::Values read = SettingsFile::read(folder.path());
    EXPECT_EQ(read, settings.values());
    EXPECT_EQ(read.effectsVolume, 0.5f);
    EXPECT_TRUE(read.muted);
    EXPECT_TRUE(read.reducedFlashing);
    EXPECT_EQ(read.windowWidth, 800);
    EXPECT_EQ(read.windowHeight, 1200);
    EXPECT_EQ(read.windowX, -40) << "a window may sit partly left of the screen";
    EXPECT_EQ(read.windowY, 25);
    EXPECT_TRUE(read.windowMaximized);
    EXPECT_FALSE(read.windowFullscreen);
    EXPECT_EQ(read.language, Language::english);
    // The language is stored as a short code, not as the enum's number, so the file does not
    // depend on the order of the enumerators.
    EXPECT_NE(readFile(folder.path() / SettingsFile::kFileName).find("\"language\": \"en\""), std::string::npos);
    struct stat info {};
    ASSERT_EQ(::stat((folder.path() / SettingsFile::kFileName).c_str(), &info), 0);
    // The mask drops the file type bits and leaves the permissions: the owner may read and write,
    // others nothing.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_FALSE(fs::exists(folder.path() / "settings.json.new"));
}

// A window that was never moved keeps no position (it opens centred), and a
// place out of range keeps what was there before.
TEST_F(SettingsFileTest, TheWindowPlaceKeepsOnlyWhatIsInRange) {
    GameSettings& settings = GameSettings::current();
    settings.setWindowPlace({std::nullopt, std::nullopt, 700, 1000, false, true});
    EXPECT_FALSE(settings.values().windowX);
    EXPECT_TRUE(settings.values().windowFullscreen);
    std::string why;
    // The absent position must survive the round trip as absent. On failure `why` carries the
    // parser's reason into the message.
    EXPECT_EQ(GameSettings::fromJson(GameSettings::toJson(settings.values()), &why), settings.values()) << why;
    // Each part is judged by itself: width 0 and height 99999 are refused and stay 700 and 1000,
    // while the position 5, 6 from the same call is taken.
    settings.setWindowPlace({5, 6, 0, 99999, false, false});
    EXPECT_EQ(settings.values().windowWidth, 700);
    EXPECT_EQ(settings.values().windowHeight, 1000);
    EXPECT_EQ(settings.values().windowX, 5);
    // With y missing the position is not updated, and it is not cleared either: y stays 6 from the
    // call before.
    settings.setWindowPlace({5, std::nullopt, 700, 1000, false, false});
    EXPECT_EQ(settings.values().windowY, 6) << "half a position is not kept";
}

TEST_F(SettingsFileTest, VolumesAreKeptWithinZeroToOne) {
    GameSettings::current().setMusicVolume(3.0f);
    // NaN compares false with every number, so a plain clamp would let it through; it has to end
    // as 0.
    GameSettings::current().setEffectsVolume(std::nanf(""));
    EXPECT_EQ(GameSettings::current().values().musicVolume, 1.0f);
    EXPECT_EQ(GameSettings::current().values().effectsVolume, 0.0f);
}

// Reading starts from the defaults and overwrites what the file names, so a file with fewer keys
// stays valid.
TEST_F(SettingsFileTest, AMissingKeyKeepsItsDefault) {
    writeFile(folder.path() / SettingsFile::kFileName, R"({"reducedFlashing": true})");
    GameSettings::Values expected;
    expected.reducedFlashing = true;
    EXPECT_EQ(SettingsFile::read(folder.path()), expected);
}

TEST_F(SettingsFileTest, NoLanguageIsWrittenUntilThePlayerChoosesOne) {
    // Without a choice the system locale decides at every start.
    SettingsFile::keepWritten(folder.path());
    // Changing an unrelated setting forces the whole file to be written, which shows that an unset
    // language is left out.
    GameSettings::current().setMuted(true);
    EXPECT_EQ(readFile(folder.path() / SettingsFile::kFileName).find("language"), std::string::npos);
    EXPECT_EQ(SettingsFile::read(folder.path()).language, std::nullopt);
    writeFile(folder.path() / SettingsFile::kFileName, R"({"language": "ja"})");
    EXPECT_EQ(SettingsFile::read(folder.path()).language, Language::japanese);
}

TEST_F(SettingsFileTest, ADamagedFileIsSetAsideUntouchedAndTheDefaultsUsed) {
    // One defect costs the whole file: the truncated row holds a good musicVolume of 0.5, yet the
    // defaults are expected. The same goes for an unknown key or half a window position.
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"not JSON", "volume=3"},
        {"truncated", R"({"musicVolume": 0.5, "mu)"},
        {"not an object", "[0.5]"},
        {"unknown key", R"({"brightness": 2})"},
        {"volume out of range", R"({"musicVolume": 1.5})"},
        {"volume of another type", R"({"effectsVolume": "loud"})"},
        {"flag of another type", R"({"muted": 1})"},
        {"window too large", R"({"windowWidth": 99999})"},
        {"window negative", R"({"windowHeight": -1})"},
        {"a language the game lacks", R"({"language": "fr"})"},
        {"a language of another type", R"({"language": 1})"},
        {"window far away", R"({"windowX": 99999999, "windowY": 0})"},
        {"window position of another type", R"({"windowX": "left", "windowY": 0})"},
        {"half a window position", R"({"windowX": 10})"},
        {"window state of another type", R"({"windowFullscreen": "yes"})"},
    };
    for (const auto& c : cases) {
        // A new folder for each row, so that the count of files set aside starts at zero.
        ScratchFolder scratch;
        writeFile(scratch.path() / SettingsFile::kFileName, c.text);
        testing::internal::CaptureStderr();
        EXPECT_EQ(SettingsFile::read(scratch.path()), GameSettings::Values{}) << c.name;
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find("is damaged"), std::string::npos) << c.name << ": " << log;
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << c.name << ": " << log;
        const std::vector<fs::path> aside = setAside(scratch.path());
        ASSERT_EQ(aside.size(), 1u) << c.name;
        // The bytes must be kept as they were, so the player's old settings can still be recovered
        // by hand.
        EXPECT_EQ(readFile(aside[0]), c.text) << c.name;
        EXPECT_FALSE(fs::exists(scratch.path() / SettingsFile::kFileName)) << c.name;
    }
}

// Nothing in the settings' places is followed through a link or waited on:
// a link or FIFO as the file is left alone with one line and the defaults
// used, an endless file is damage, and a planted temporary is never used.
TEST_F(SettingsFileTest, WhatStandsInTheFilesPlaceIsNeitherFollowedNorWaitedOn) {
    const fs::path file = folder.path() / SettingsFile::kFileName;
    // Muted is not the default, so a read that followed the link would return other values than
    // the defaults and fail the comparison.
    writeFile(folder.path() / "victim.json", R"({"muted": true})");
    const struct {
        const char* name;
        // Run inside the loop and not when the table is built, because all rows use the same path.
        std::function<void()> make;
        const char* says;
        bool setAside;
    } cases[] = {
        {"a link to a settings file", [&] { fs::create_symlink(folder.path() / "victim.json", file); }, "symbolic link",
         false},
        {"a FIFO nobody writes", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }, "a FIFO", false},
        {"a file larger than any settings",
         [&] {
             writeFile(file, "{}");
             fs::resize_file(file, 1ull << 30);  // sparse: takes no room
         },
         "larger than", true},
    };
    for (const auto& c : cases) {
        c.make();
        testing::internal::CaptureStderr();
        // Opening a FIFO for reading normally blocks until a writer comes, so a read that waited
        // would hang the test here.
        EXPECT_EQ(SettingsFile::read(folder.path()), GameSettings::Values{}) << c.name;
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find(c.says), std::string::npos) << c.name << ": " << log;
        EXPECT_EQ(setAside(folder.path()).size(), c.setAside ? 1u : 0u) << c.name;
        // symlink_status looks at the link itself; a plain exists would follow it and answer for
        // the victim.
        EXPECT_EQ(fs::exists(fs::symlink_status(file)), !c.setAside) << c.name;
        EXPECT_EQ(readFile(folder.path() / "victim.json"), R"({"muted": true})") << c.name;
        // Clears the folder for the next row. Removing a link leaves its target alone, and
        // removing a file that was already moved aside is no error.
        for (const fs::path& aside : setAside(folder.path())) fs::remove(aside);
        fs::remove(file);
    }
}

TEST_F(SettingsFileTest, APlantedTemporaryIsNeverWrittenThrough) {
    const fs::path victim = folder.path() / "victim.txt";
    writeFile(victim, "someone else's");
    ::chmod(victim.c_str(), 0644);
    // Both names are ones a writer might pick for its temporary. Opening either for writing in the
    // ordinary way would land in the victim.
    for (const char* planted : {"settings.json.new", "settings.json.tmp"}) fs::create_symlink(victim, folder.path() / planted);
    GameSettings::Values values;
    values.muted = true;
    ASSERT_TRUE(SettingsFile::write(folder.path(), values));
    EXPECT_EQ(SettingsFile::read(folder.path()), values);
    EXPECT_EQ(readFile(victim), "someone else's");
    struct stat info {};
    ASSERT_EQ(::stat(victim.c_str(), &info), 0);
    // The settings file is made 0600, so an unchanged 0644 shows that its permissions were not
    // applied through a link.
    EXPECT_EQ(info.st_mode & 0777, 0644u);
    // Only the file itself and the planted links are there: no temporary is left.
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder.path())) {
        names.push_back(entry.path().filename().string());
    }
    // Directory order is unspecified, so the names are sorted before the comparison.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"settings.json", "settings.json.new", "settings.json.tmp", "victim.txt"}));
}

}  // namespace
