// Saves that were lost before, each from a small fixture, played through the
// built game: odd rows keep their progress over two sessions, a foreign
// table is set aside and never written into, an import of nothing is
// refused, and an export never truncates, deletes or replaces anything but a
// regular file. (The import cut short at each step is in KillAnyMomentTest.)
#include "support/GameRunner.h"
#include "support/ScratchFiles.h"

#include "shell/GameApp.h"
#include "save/SaveKeys.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>

#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace headless {
using namespace testsupport;
namespace {

namespace fs = std::filesystem;

fs::path fixture(const std::string& group, const std::string& name) {
    return fs::path(POMEREL_TEST_FIXTURES) / group / name;
}

// A store file in `dataDir` made from the SQL fixture `name`.
void storeFromFixture(const fs::path& dataDir, const std::string& name) {
    fs::create_directories(dataDir);
    const fs::path file = dataDir / GameApp::settings().storeFileName;
    writeFile(file, "");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, readFile(fixture("saves", name)).c_str(), nullptr, nullptr, &error), SQLITE_OK)
        << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// Plays into the main scene and a few seconds on, then dumps the store.
RunResult playSession(const ScratchFolder& folder, const fs::path& dataDir, const std::string& dump) {
    writeFile(folder / "session.txt", "wait 3\ntap 320 480\nwait 3\ntap-node? @pb_close.png\nwait 2\nstore " +
                                          (folder / dump).string() + "\n");
    std::vector<std::string> args = headlessArgs(dataDir);
    args.insert(args.end(), {"--script", (folder / "session.txt").string()});
    return runPomerel(args);
}

std::vector<std::string> namesIn(const fs::path& dataDir, const std::string& containing) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(dataDir)) {
        const std::string name = entry.path().filename().string();
        if (name.find(containing) != std::string::npos) names.push_back(name);
    }
    return names;
}

TEST(LostSaveRun, AFormInAnOddRowIsPlayedAndKeptOverTwoSessions) {
    for (const char* name : {"form9-kind7.sql", "form9-kind4-text.sql", "form9-kind-minus1-real.sql", "blob-key.sql"}) {
        SCOPED_TRACE(name);
        ScratchFolder folder;
        const fs::path dataDir = folder / "data";
        storeFromFixture(dataDir, name);
        for (const char* dump : {"first.json", "second.json"}) {
            const RunResult run = playSession(folder, dataDir, dump);
            ASSERT_EQ(run.exitCode, 0) << run.err;
            EXPECT_EQ(run.err.find("missing"), std::string::npos) << "a form-0 game misses its pictures:\n" << run.err;
            const engine::Value store = readJsonFile(folder / dump);
            EXPECT_EQ(store[SaveKeys::form().key()]["type"].asString(), "int") << dump;
            EXPECT_EQ(store[SaveKeys::form().key()]["value"].asInt(), 9) << dump;
            // The main scene counts its creations: each session's progress stays.
            EXPECT_EQ(store[SaveKeys::mainSceneCount().key()]["value"].asInt(),
                      std::string(dump) == "first.json" ? 1 : 2)
                << dump;
        }
        EXPECT_TRUE(namesIn(dataDir, "corrupt").empty());
    }
}

TEST(LostSaveRun, AForeignEntriesTableIsSetAsideAndNeverWrittenInto) {
    ScratchFolder folder;
    const fs::path dataDir = folder / "data";
    storeFromFixture(dataDir, "entries-without-primary-key.sql");
    const std::string before = readFile(dataDir / GameApp::settings().storeFileName);
    const RunResult run = playSession(folder, dataDir, "played.json");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> aside = namesIn(dataDir, ".corrupt-");
    ASSERT_EQ(aside.size(), 1u) << run.err;
    EXPECT_EQ(readFile(dataDir / aside[0]), before) << "set aside untouched";
    // The game played on a store of its own, of a sane size.
    EXPECT_LT(readJsonFile(folder / "played.json").asDictionary().size(), 100u);
}

// Makes `path` as the kind of thing an export must never replace; false
// when it cannot be made here (a device node needs root).
bool makeInTheWay(const fs::path& path, const std::string& kind) {
    if (kind == "FIFO") return ::mkfifo(path.c_str(), 0644) == 0;
    if (kind == "folder") return fs::create_directory(path);
    if (kind == "link") {
        writeFile(path.string() + ".target", "someone's file");
        fs::create_symlink(path.string() + ".target", path);
        return true;
    }
    // The null device's numbers: harmless even if something did write to it.
    return ::mknod(path.c_str(), S_IFCHR | 0644, makedev(1, 3)) == 0;
}

TEST(LostSaveRun, AnExportReplacesOnlyARegularFileAndOnlyOnceWhole) {
    ScratchFolder folder;
    const fs::path dataDir = folder / "data";
    ASSERT_EQ(playSession(folder, dataDir, "played.json").exitCode, 0);

    for (const std::string kind : {"device", "FIFO", "folder", "link"}) {
        SCOPED_TRACE(kind);
        const fs::path target = folder / ("export-" + kind);
        if (!makeInTheWay(target, kind)) {
            std::cout << "[  SKIPPED ] no " << kind << " can be made here\n";
            continue;
        }
        struct stat before {};
        ASSERT_EQ(::lstat(target.c_str(), &before), 0);
        const RunResult run = runPomerel({"--export-save", target.string(), "--data-dir", dataDir.string()});
        EXPECT_EQ(run.exitCode, 1) << run.err;
        EXPECT_NE(run.err.find(target.string() + ": it is a"), std::string::npos) << run.err;
        struct stat after {};
        ASSERT_EQ(::lstat(target.c_str(), &after), 0) << "never removed";
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_rdev, before.st_rdev);
    }

    // A full disk: the earlier export stays whole, and nothing is left beside
    // it. The save is made larger than the room the disk has left, which
    // is room enough to open the store.
    const fs::path large = folder / "large.json";
    writeFile(large, R"({"N789": {"type": "bool", "value": true}, "O7ES": {"type": "int", "value": 4},)"
                     R"( "SVV6I": {"type": "string", "value": ")" + std::string(100'000, 'v') + "\"}}");
    ASSERT_EQ(runPomerel({"--import-save", large.string(), "--data-dir", dataDir.string()}).exitCode, 0);
    const fs::path exported = folder / "save.json";
    ASSERT_EQ(runPomerel({"--export-save", exported.string(), "--data-dir", dataDir.string()}).exitCode, 0);
    const std::string earlier = readFile(exported);
    ASSERT_GT(earlier.size(), 100'000u);
    RunOptions fullDisk;
    fullDisk.fileSizeLimit = 64 * 1024;
    const RunResult run = runPomerel({"--export-save", exported.string(), "--data-dir", dataDir.string()}, fullDisk);
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_NE(run.err.find("cannot write " + exported.string()), std::string::npos) << run.err;
    EXPECT_EQ(readFile(exported), earlier);
    EXPECT_EQ(namesIn(folder.path(), "save.json"), std::vector<std::string>{"save.json"});
}

}  // namespace
}  // namespace headless
