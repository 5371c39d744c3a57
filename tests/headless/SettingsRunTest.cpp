// The settings overlay as a player meets it: Esc (`key escape`) opens and
// closes it, a change is in settings.json at once and read back at the next
// start, a damaged file is set aside with one line, and the run's flags hold
// for the run alone.
#include "support/GameRunner.h"
#include "support/JsonRead.h"
#include "support/ScratchFiles.h"
#include "support/TreeDump.h"

#include <gtest/gtest.h>

namespace headless {
using namespace testsupport;
namespace {

namespace fs = std::filesystem;

// Runs `script` on `data` (with `extra` flags) and returns the run.
RunResult runScript(const ScratchFolder& folder, const fs::path& data, const std::string& script,
                    const std::vector<std::string>& extra = {}) {
    // The script sits in the scratch folder beside the data folder, and each call writes over it,
    // so a test can call this twice on the same `data` to play a first start and then a later one.
    writeFile(folder.path() / "script.txt", script);
    std::vector<std::string> args = headlessArgs(data);
    args.insert(args.end(), {"--script", (folder.path() / "script.txt").string()});
    args.insert(args.end(), extra.begin(), extra.end());
    return runPomerel(args);
}

// The settings overlay in a tree dump, or null.
const engine::Value* overlayIn(const engine::Value& tree) {
    // Callers keep the parsed tree in a local while they use the returned node. The one temporary
    // tree passed in is only compared with null.
    return testsupport::findNode(testsupport::topScene(tree), "SettingsLayer").node;
}


// Two runs share one data folder: the first opens the panel, taps two of its nodes and closes it
// again, and the second only opens it, so what it shows can only have come from the first run's
// file.
TEST(SettingsRun, EscapeOpensAndClosesTheOverlayAndAChangeIsWrittenAtOnce) {
    ScratchFolder folder;
    const fs::path data = folder.path() / "data";
    const fs::path open = folder.path() / "open.json";
    const fs::path closed = folder.path() / "closed.json";
    // One run gives both states: open.json is dumped after the taps with the panel up, closed.json
    // after the second Esc.
    const RunResult run = runScript(folder, data,
                                    "wait 1\nkey escape\nwait 0.1\ntap-node SettingsLayer/#6\ntap-node SettingsLayer/#1\n"
                                    "wait 0.1\ntree " + open.string() + "\nkey escape\nwait 0.1\ntree " + closed.string() + "\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const engine::Value opened = testsupport::readJsonFile(open);
    // The checks below dereference the overlay, so a missing one has to end the test here.
    ASSERT_NE(overlayIn(opened), nullptr);
    EXPECT_TRUE(testsupport::showsText(*overlayIn(opened), "オン"));
    EXPECT_TRUE(testsupport::showsText(*overlayIn(opened), "90%"));
    EXPECT_EQ(overlayIn(testsupport::readJsonFile(closed)), nullptr);

    const engine::Value file = testsupport::readJsonFile(data / "settings.json");
    EXPECT_TRUE(file["reducedFlashing"].asBool());
    // The file holds volumes as fractions, so the 90% on the panel is 0.9 here. That has no exact
    // binary form, hence the tolerance.
    EXPECT_NEAR(file["musicVolume"].asReal(), 0.9, 1e-6);
    // The script never changes the effects volume, so a full 1.0 shows that the tap moved the
    // music alone.
    EXPECT_NEAR(file["effectsVolume"].asReal(), 1.0, 1e-6);

    // The next start reads them back.
    const RunResult again = runScript(folder, data, "wait 1\nkey escape\nwait 0.1\ntree " + open.string() + "\n");
    // This run writes over open.json. Had it failed, the first run's dump could still be lying
    // there and pass the checks below, so the exit code comes first.
    ASSERT_EQ(again.exitCode, 0) << again.err;
    const engine::Value reopened = testsupport::readJsonFile(open);
    ASSERT_NE(overlayIn(reopened), nullptr);
    EXPECT_TRUE(testsupport::showsText(*overlayIn(reopened), "90%"));
    EXPECT_TRUE(testsupport::showsText(*overlayIn(reopened), "オン"));
}

// The file is well-formed JSON whose one value is out of range (7, where 0 to 1 is allowed), so
// this covers the check of values, not of syntax. The run must still end with 0.
TEST(SettingsRun, ADamagedFileIsSetAsideWithOneLine) {
    ScratchFolder folder;
    const fs::path data = folder.path() / "data";
    // No run has made the data folder yet, so the test creates it before placing the file there.
    fs::create_directories(data);
    writeFile(data / "settings.json", "{\"musicVolume\": 7}");
    const RunResult run = runScript(folder, data, "wait 1\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("settings.json is damaged (musicVolume must be a number from 0 to 1); using the defaults"),
              std::string::npos)
        << run.err;
    // The set-aside name ends in a part the test does not know, so the folder is searched by
    // prefix and the matches are counted.
    int setAside = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(data)) {
        if (entry.path().filename().string().starts_with("settings.json.damaged-")) {
            ++setAside;
            // The old content must survive unchanged, so the player's file is moved aside and not
            // rewritten.
            EXPECT_EQ(readFile(entry.path()), "{\"musicVolume\": 7}");
        }
    }
    EXPECT_EQ(setAside, 1);
}

// The language row: the choice is in settings.json at once and holds from
// the next start; until then the game goes on in its language and the panel
// says when the new one comes. The saved state is the same before and after.
TEST(SettingsRun, TheLanguageRowChoosesTheNextStartsLanguageAndLeavesTheSavedStateAlone) {
    ScratchFolder folder;
    const fs::path data = folder.path() / "data";
    // `before` and `after` receive dumps of the saved state; `open` and `chosen` receive tree
    // dumps from either side of the tap.
    const fs::path before = folder.path() / "before.json";
    const fs::path after = folder.path() / "after.json";
    const fs::path open = folder.path() / "open.json";
    const fs::path chosen = folder.path() / "chosen.json";
    // The first store dump comes before the panel opens and the second after it closes, so
    // together they bracket everything the language row does.
    const RunResult run = runScript(folder, data,
                                    "wait 1\nstore " + before.string() + "\nkey escape\nwait 0.1\ntree " + open.string() +
                                        "\ntap-node SettingsLayer/#9\nwait 0.1\ntree " + chosen.string() +
                                        "\nkey escape\nwait 0.1\nstore " + after.string() + "\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const engine::Value opened = testsupport::readJsonFile(open);
    ASSERT_NE(overlayIn(opened), nullptr);
    EXPECT_TRUE(testsupport::showsText(*overlayIn(opened), "言語"));
    EXPECT_TRUE(testsupport::showsText(*overlayIn(opened), "日本語"));
    // The notice must be missing before the tap, or finding it afterwards would prove nothing
    // about the choice.
    EXPECT_FALSE(testsupport::showsText(*overlayIn(opened), "次に起動したときから切りかわります"));
    const engine::Value changed = testsupport::readJsonFile(chosen);
    ASSERT_NE(overlayIn(changed), nullptr);
    EXPECT_TRUE(testsupport::showsText(*overlayIn(changed), "English"));
    // Said in the language the game speaks now, which stays.
    EXPECT_TRUE(testsupport::showsText(*overlayIn(changed), "次に起動したときから切りかわります"));
    EXPECT_TRUE(testsupport::showsText(*overlayIn(changed), "設定"));
    // The file keeps the short code, not the label the panel shows: "English" is stored as "en".
    EXPECT_EQ(testsupport::readJsonFile(data / "settings.json")["language"].asString(), "en");
    // The dumps are compared as raw text, so a difference in any key fails, not just one in a key
    // about language.
    EXPECT_EQ(readFile(before), readFile(after)) << "the language row touched the saved state";

    // The next start speaks English; going back to Japanese is said in English.
    const RunResult again = runScript(folder, data,
                                      "wait 1\nkey escape\nwait 0.1\ntree " + open.string() +
                                          "\ntap-node SettingsLayer/#8\nwait 0.1\ntree " + chosen.string() + "\n");
    // Both tree dumps reuse the first run's names, so a failed run must stop here before old files
    // are read as new.
    ASSERT_EQ(again.exitCode, 0) << again.err;
    const engine::Value english = testsupport::readJsonFile(open);
    ASSERT_NE(overlayIn(english), nullptr);
    for (const char* text : {"Settings", "Language", "English"})
        EXPECT_TRUE(testsupport::showsText(*overlayIn(english), text)) << text;
    EXPECT_FALSE(testsupport::showsText(*overlayIn(english), "Changes the next time you start"));
    // The first run went from Japanese to English by tapping #9; this one goes back by tapping #8.
    const engine::Value back = testsupport::readJsonFile(chosen);
    ASSERT_NE(overlayIn(back), nullptr);
    EXPECT_TRUE(testsupport::showsText(*overlayIn(back), "日本語"));
    EXPECT_TRUE(testsupport::showsText(*overlayIn(back), "Changes the next time you start"));
    EXPECT_EQ(testsupport::readJsonFile(data / "settings.json")["language"].asString(), "ja");
}

// The data folder starts without a settings file, so the values on the panel can only come from
// the flags or the defaults.
TEST(SettingsRun, TheFlagsHoldForTheRunAndAreNotWritten) {
    ScratchFolder folder;
    const fs::path data = folder.path() / "data";
    const fs::path open = folder.path() / "open.json";
    const RunResult run = runScript(folder, data, "wait 1\nkey escape\nwait 0.1\ntree " + open.string() + "\n",
                                    {"--volume", "30", "--reduced-flashing"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const engine::Value opened = testsupport::readJsonFile(open);
    ASSERT_NE(overlayIn(opened), nullptr);
    EXPECT_TRUE(testsupport::showsText(*overlayIn(opened), "30%"));
    EXPECT_TRUE(testsupport::showsText(*overlayIn(opened), "オン"));
    // The panel was opened but nothing on it was changed. If opening it or ending the run saved
    // the settings, the flags' values would carry over to the next start.
    EXPECT_FALSE(fs::exists(data / "settings.json"));
}

TEST(SettingsRun, BadSettingFlagsAndKeysAreRefused) {
    ScratchFolder folder;
    // One step past each end of the range, a word, and an empty value.
    for (const char* volume : {"101", "-1", "loud", ""}) {
        // No script or data folder is passed: the game must exit with 2 on account of this flag
        // alone.
        const RunResult run = runPomerel({"--volume", volume});
        EXPECT_EQ(run.exitCode, 2) << volume;
        EXPECT_NE(run.err.find("--volume needs a whole percent from 0 to 100"), std::string::npos) << run.err;
    }
    // A key the script language does not know ends with the same code 2 as a bad flag, and the
    // message counts script lines from 1.
    const RunResult key = runScript(folder, folder.path() / "data", "key f12\n");
    EXPECT_EQ(key.exitCode, 2);
    EXPECT_NE(key.err.find("script line 1: expected key escape"), std::string::npos) << key.err;
}

}  // namespace
}  // namespace headless
