// Saves that move between machines: --export-save writes the store dump of a
// played game, --import-save installs such a file in another data folder
// (keeping the save it replaces byte for byte), refuses a bad file without
// touching anything, and neither runs on a folder a running game is using.
#include "support/GameRunner.h"
#include "support/ScratchFiles.h"

#include "shell/GameApp.h"
#include "save/SaveKeys.h"

#include <gtest/gtest.h>

#include <csignal>

#include <sys/stat.h>

namespace headless {
using namespace testsupport;
namespace {

namespace fs = std::filesystem;

// A first run played into the main scene, with food eaten and the clock moved.
constexpr const char* kPlay =
    "wait 3\ntap 320 600\nwait 3\ntap-node? @skip.png\nwait 1\ntap-node? @pb_close.png\nwait 3\n"
    "tap 320 480\nwait 10\nclock +4000\nwait 2\n";

// Runs kPlay on `dataDir` and returns the store dump at its end.
std::string play(const ScratchFolder& folder, const fs::path& dataDir) {
    // The script and the dump go in the scratch folder, beside the data folder, so the listing and
    // comparison of save files never meets them. kPlay ends in a newline, so the store command
    // appended to it is a line of its own and dumps the state after the last wait.
    const fs::path script = folder.path() / "play.txt";
    const fs::path dump = folder.path() / "played.json";
    writeFile(script, std::string(kPlay) + "store " + dump.string() + "\n");
    std::vector<std::string> args = headlessArgs(dataDir);
    args.insert(args.end(), {"--script", script.string()});
    const RunResult run = runPomerel(args);
    // EXPECT instead of ASSERT, because ASSERT macros return without a value and cannot be used in
    // a function that returns a string. A failed run is still reported here, and the caller goes
    // on with whatever was dumped.
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return readFile(dump);
}

std::vector<fs::path> backupsIn(const fs::path& dataDir) {
    // The iterator throws when the folder does not exist, so call this only once a run has made
    // it. It looks at the top level only and matches the name's prefix, leaving the rest of the
    // backup's name open.
    std::vector<fs::path> backups;
    for (const fs::directory_entry& entry : fs::directory_iterator(dataDir)) {
        if (entry.path().filename().string().starts_with("pomerel.db.backup-")) backups.push_back(entry.path());
    }
    return backups;
}

TEST(SaveTransfer, APlayedSaveSurvivesExportAndImportByteForByte) {
    ScratchFolder folder;
    const fs::path here = folder.path() / "here";
    const std::string played = play(folder, here);
    // Makes sure the play got far enough to save a form. Without this, a nearly empty save would
    // pass the round trip below and prove little.
    ASSERT_NE(played.find("\"" + SaveKeys::form().key() + "\""), std::string::npos) << played;

    const fs::path exported = folder.path() / "moved.json";
    RunResult run = runPomerel({"--export-save", exported.string(), "--data-dir", here.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The export has to equal the store dump the game wrote itself, so the two ways out of the
    // store share one format down to the whitespace.
    EXPECT_EQ(readFile(exported), played);

    // A machine that never ran the game: the folder is made, nothing is set aside.
    const fs::path there = folder.path() / "new" / "there";
    // Uses the flag=value spelling, where the exports use two separate arguments, so both
    // spellings are covered. Neither "new" nor "there" exists yet, so the import has to make two
    // levels of folder.
    run = runPomerel({"--import-save=" + exported.string(), "--data-dir=" + there.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(backupsIn(there).empty());
    struct stat info {};
    ASSERT_EQ(::stat(there.c_str(), &info), 0);
    // The mask drops the file type bits from st_mode and leaves the permissions: 0700 means that
    // only the owner can list or enter the folder that holds the save.
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    const fs::path again = folder.path() / "again.json";
    run = runPomerel({"--export-save", again.string(), "--data-dir", there.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Compares dumps and not the database files, since what must survive the move is the content,
    // whatever the layout of the file that holds it.
    EXPECT_EQ(readFile(again), played);
}

TEST(SaveTransfer, ImportKeepsTheSaveItReplacesByteForByte) {
    ScratchFolder folder;
    const fs::path data = folder.path() / "data";
    play(folder, data);
    // Read as raw bytes once the game has exited, so the backup can be compared with the very file
    // that the import replaces.
    const std::string before = readFile(data / GameApp::settings().storeFileName);
    const fs::path imported = folder.path() / "form9.json";
    writeFile(imported, R"({"N789": {"type": "bool", "value": true}, "O7ES": {"type": "int", "value": 9}})");

    const RunResult run = runPomerel({"--import-save", imported.string(), "--data-dir", data.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<fs::path> backups = backupsIn(data);
    // ASSERT, because the next lines index the list. Exactly one backup is expected for one
    // import.
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(readFile(backups[0]), before);
    // Even a successful import writes to standard error: it names the backup, so the user can find
    // the old save.
    EXPECT_NE(run.err.find(backups[0].string()), std::string::npos) << run.err;

    const fs::path dump = folder.path() / "now.json";
    ASSERT_EQ(runPomerel({"--export-save", dump.string(), "--data-dir", data.string()}).exitCode, 0);
    // The whole text is compared, so an import that merged would fail here: keys of the played
    // game that the imported file lacks would still show up. It also pins the layout, with
    // two-space indents and a newline at the end.
    EXPECT_EQ(readFile(dump),
              "{\n  \"N789\": {\n    \"type\": \"bool\",\n    \"value\": true\n  },\n"
              "  \"O7ES\": {\n    \"type\": \"int\",\n    \"value\": 9\n  }\n}\n");
}

TEST(SaveTransfer, ABadImportFileChangesNothing) {
    ScratchFolder folder;
    const fs::path data = folder.path() / "data";
    play(folder, data);
    // One played save serves all the cases, and each is checked against these same bytes, so
    // damage done by one bad file shows up at once under that case's name.
    const std::string before = readFile(data / GameApp::settings().storeFileName);
    const struct {
        const char* name;
        std::string text;
        const char* says;
    } cases[] = {
        {"not JSON", "hello", "not JSON"},
        {"truncated", R"({"O7ES": {"type": "int", "val)", "not JSON"},
        {"unknown key", R"({"ZZZZ": {"type": "int", "value": 1}})", "\"ZZZZ\" is not part of the saved state"},
        {"out of range", R"({"O7ES": {"type": "int", "value": 0}})", "\"O7ES\" holds 0, outside its range"},
    };
    for (const auto& c : cases) {
        const fs::path file = folder.path() / "bad.json";
        writeFile(file, c.text);
        const RunResult run = runPomerel({"--import-save", file.string(), "--data-dir", data.string()});
        // Exit code 2 means the file was read but its content refused. The unreadable paths at the
        // end of the test give 1 instead.
        EXPECT_EQ(run.exitCode, 2) << c.name;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << c.name << ": " << run.err;
        EXPECT_NE(run.err.find("the saved state is unchanged"), std::string::npos) << run.err;
        EXPECT_EQ(readFile(data / GameApp::settings().storeFileName), before) << c.name;
        // No backup may appear either, so the file has to be checked in full before the old save
        // is set aside.
        EXPECT_TRUE(backupsIn(data).empty()) << c.name;
    }
    // A file that cannot be read at all, and a folder in its place.
    EXPECT_EQ(runPomerel({"--import-save", (folder.path() / "absent.json").string(), "--data-dir", data.string()}).exitCode, 1);
    EXPECT_EQ(runPomerel({"--import-save", folder.path().string(), "--data-dir", data.string()}).exitCode, 1);
    EXPECT_EQ(readFile(data / GameApp::settings().storeFileName), before);
}

TEST(SaveTransfer, ExportNeedsASave) {
    ScratchFolder folder;
    const RunResult run =
        runPomerel({"--export-save", (folder.path() / "out.json").string(), "--data-dir", (folder.path() / "none").string()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("there is no saved state in"), std::string::npos) << run.err;
    // The export must find the save before it creates its output. A leftover empty file could be
    // taken for a good export.
    EXPECT_FALSE(fs::exists(folder.path() / "out.json"));
}

TEST(SaveTransfer, BothRefuseAFolderARunningGameUses) {
    ScratchFolder folder;
    const fs::path data = folder.path() / "data";
    const fs::path ready = folder.path() / "ready.fifo";
    ASSERT_EQ(::mkfifo(ready.c_str(), 0600), 0);
    // The store command into the FIFO tells the test that the game is up and has its store open.
    // The long wait after it keeps the game on the folder while the other commands are tried.
    writeFile(folder.path() / "script.txt", "wait 1\nstore " + ready.string() + "\nwait 86400\n");
    std::vector<std::string> args = headlessArgs(data);
    args.insert(args.end(), {"--script", (folder.path() / "script.txt").string()});
    RunningPomerel game(args);
    // readFifo gives nothing if the game ended early. The streamed part is evaluated only on
    // failure, so finish() does not wait on a healthy game here.
    ASSERT_TRUE(game.readFifo(ready)) << game.finish().err;
    const std::string before = readFile(data / GameApp::settings().storeFileName);

    const fs::path file = folder.path() / "save.json";
    // A valid save, so the import can only be refused because the folder is in use. The same file
    // is the export's target, so finding it unchanged afterwards shows that the export wrote
    // nothing.
    const std::string save = R"({"N789": {"type": "bool", "value": true}, "O7ES": {"type": "int", "value": 9}})";
    writeFile(file, save);
    for (const char* flag : {"--export-save", "--import-save"}) {
        const RunResult run = runPomerel({flag, file.string(), "--data-dir", data.string()});
        EXPECT_EQ(run.exitCode, 1) << flag;
        EXPECT_NE(run.err.find("already using"), std::string::npos) << flag << ": " << run.err;
    }
    EXPECT_EQ(readFile(file), save);
    EXPECT_TRUE(backupsIn(data).empty());
    EXPECT_EQ(readFile(data / GameApp::settings().storeFileName), before);
    // The signal has to come before finish(), which would otherwise wait for the script's long
    // wait to end. 143 is the usual 128 plus 15, the number of SIGTERM.
    game.signal(SIGTERM);
    EXPECT_EQ(game.finish().exitCode, 143);
}

TEST(SaveTransfer, TakesOnlyTheDataFolderBesideIt) {
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--export-save", "x.json", "--headless"},
             {"--import-save", "x.json", "--mute"},
             {"--export-save", "x.json", "--import-save", "y.json"},
             {"--import-save"},
             {"--export-save="},
         }) {
        // The lists cover a run flag beside each transfer flag, both transfers at once, a missing
        // value and an empty one. Each has to be turned down as bad usage, with exit code 2 and a
        // pointer to the help.
        const RunResult run = runPomerel(args);
        EXPECT_EQ(run.exitCode, 2) << args[0];
        EXPECT_NE(run.err.find("--help"), std::string::npos) << run.err;
    }
}

}  // namespace
}  // namespace headless
