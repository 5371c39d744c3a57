// Hostile input never crashes or hangs the game: each case is a small input
// (made in the test's own folder: a FIFO nobody writes, a device node, a
// sparse file of a gigabyte, a file nested 100,000 levels deep) and ends
// with one clear line and its exit code, the save unchanged. The stop
// signals end a run blocked in reading its script; a closed standard error
// stops nothing; a full disk before start-up is a failed save.
#include "support/GameRunner.h"
#include "support/ScratchFiles.h"

#include "shell/GameApp.h"
#include "engine/platform/Script.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>

#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace headless {
using namespace testsupport;
namespace {

namespace fs = std::filesystem;

std::string fixture(const std::string& name) {
    return readFile(fs::path(POMEREL_TEST_FIXTURES) / "imports" / name);
}

// A data folder holding a first run's save.
fs::path playedDataFolder(const ScratchFolder& folder) {
    const fs::path dataDir = folder / "data";
    writeFile(folder / "first.txt", "wait 2\n");
    std::vector<std::string> args = headlessArgs(dataDir);
    args.insert(args.end(), {"--script", (folder / "first.txt").string()});
    const RunResult run = runPomerel(args);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return dataDir;
}

struct ImportCase {
    const char* name;
    // Makes the file to import at `file`; false when it cannot be made here.
    std::function<bool(const fs::path& file)> make;
    int exitCode;
    const char* says;
};

const ImportCase kImports[] = {
    {"nested 100,000 levels",
     [](const fs::path& file) {
         writeFile(file, R"({"N789": {"type": "bool", "value": )" + std::string(100'000, '[') + std::string(100'000, ']') +
                             "}}");
         return true;
     },
     2, "nested deeper than 8 levels"},
    {"an empty object", [](const fs::path& file) { writeFile(file, fixture("empty.json")); return true; }, 2,
     "lacks \"N789\" and \"O7ES\""},
    {"a sparse gigabyte",
     [](const fs::path& file) {
         writeFile(file, "{");
         fs::resize_file(file, 1ull << 30);
         return true;
     },
     2, "larger than 8388608 bytes"},
    {"a FIFO nobody writes", [](const fs::path& file) { return ::mkfifo(file.c_str(), 0600) == 0; }, 1, "it is a FIFO"},
    // The numbers of the zero device: endless, and harmless to read.
    {"an endless device", [](const fs::path& file) { return ::mknod(file.c_str(), S_IFCHR | 0600, makedev(1, 5)) == 0; },
     1, "it is a device"},
};

TEST(HostileInputRun, AnImportOfHostileInputIsRefusedWithOneLineAndTheSaveUnchanged) {
    ScratchFolder folder;
    const fs::path dataDir = playedDataFolder(folder);
    const std::string before = readFile(dataDir / GameApp::settings().storeFileName);
    for (const ImportCase& c : kImports) {
        SCOPED_TRACE(c.name);
        const fs::path file = folder / "hostile.json";
        fs::remove(file);
        if (!c.make(file)) {
            std::cout << "[  SKIPPED ] " << c.name << " cannot be made here\n";
            continue;
        }
        const RunResult run = runPomerel({"--import-save", file.string(), "--data-dir", dataDir.string()});
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err.substr(0, 300);
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err.substr(0, 300);
        EXPECT_LT(run.err.size(), 400u);
        EXPECT_EQ(readFile(dataDir / GameApp::settings().storeFileName), before);
    }
}

TEST(HostileInputRun, AFifoInTheWayIsRefusedAtOnceNeverWaitedOn) {
    ScratchFolder folder;
    const fs::path dataDir = playedDataFolder(folder);
    const fs::path fifo = folder / "nobody-writes.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path settings = dataDir / "settings.json";
    fs::remove(settings);
    ASSERT_EQ(::mkfifo(settings.c_str(), 0600), 0);
    // Each of these once waited for ever; now each ends by itself.
    const RunResult exported = runPomerel({"--export-save", fifo.string(), "--data-dir", dataDir.string()});
    EXPECT_EQ(exported.exitCode, 1) << exported.err;
    EXPECT_NE(exported.err.find("it is a FIFO"), std::string::npos) << exported.err;
    const RunResult started = runPomerel(headlessArgs(dataDir));
    EXPECT_EQ(started.exitCode, 1) << started.err;
    EXPECT_NE(started.err.find(settings.string() + " is a FIFO"), std::string::npos) << started.err;
}

struct StopCase {
    const char* name;
    bool fromStandardInput;
    int signal;
    int exitCode;
};

class StopWhileReadingTheScript : public testing::TestWithParam<StopCase> {};

TEST_P(StopWhileReadingTheScript, EndsTheRunWithTheShellsCodeAndTouchesNothing) {
    const StopCase& c = GetParam();
    ScratchFolder folder;
    const fs::path fifo = folder / "script.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::vector<std::string> args = headlessArgs(folder / "data");
    args.insert(args.end(), {"--script", c.fromStandardInput ? "-" : fifo.string()});
    RunOptions options;
    options.holdInputOpen = true;  // a pipe that never ends
    RunningPomerel game(args, options);
    ASSERT_TRUE(game.handles(c.signal)) << game.finish().err;
    game.signal(c.signal);
    const RunResult result = game.finish();
    EXPECT_EQ(result.exitCode, c.exitCode) << result.err;
    EXPECT_EQ(result.signal, 0) << "it should end by itself, not die of the signal";
    EXPECT_NE(result.err.find("while reading the script"), std::string::npos) << result.err;
    EXPECT_FALSE(fs::exists(folder / "data"));
}

const StopCase kStops[] = {
    {"SIGTERM_on_a_FIFO", false, SIGTERM, 143},
    {"SIGINT_on_a_FIFO", false, SIGINT, 130},
    {"SIGTERM_on_standard_input", true, SIGTERM, 143},
};

INSTANTIATE_TEST_SUITE_P(Pipes, StopWhileReadingTheScript, testing::ValuesIn(kStops),
                         [](const testing::TestParamInfo<StopCase>& param) { return std::string(param.param.name); });

TEST(HostileInputRun, AClosedStandardErrorStopsNothing) {
    ScratchFolder folder;
    const fs::path dataDir = folder / "data";
    fs::create_directories(dataDir);
    // A damaged settings file makes the game write a line at start-up.
    writeFile(dataDir / "settings.json", "damaged");
    writeFile(folder / "script.txt", "wait 1\nstore " + (folder / "after.json").string() + "\n");
    std::vector<std::string> args = headlessArgs(dataDir);
    args.insert(args.end(), {"--script", (folder / "script.txt").string()});
    RunOptions options;
    options.closedErrorOutput = true;
    const RunResult run = runPomerel(args, options);
    EXPECT_EQ(run.exitCode, 0) << "not 141: a lost log line is no reason to die";
    EXPECT_TRUE(fs::exists(folder / "after.json"));
}

TEST(HostileInputRun, AScriptBeyondTheLongestIsRefusedNamingTheLimit) {
    ScratchFolder folder;
    writeFile(folder / "long.txt", std::string(engine::ScriptParser::kMostLines, '\n') + "wait 1\n");
    std::vector<std::string> args = headlessArgs(folder / "data");
    args.insert(args.end(), {"--script", (folder / "long.txt").string()});
    const RunResult run = runPomerel(args);
    EXPECT_EQ(run.exitCode, 2) << run.err;
    EXPECT_NE(run.err.find("script line 1000001: the script is longer than 1000000 lines"), std::string::npos)
        << run.err;
    EXPECT_FALSE(fs::exists(folder / "data"));
}

TEST(HostileInputRun, AFullDiskBeforeStartUpIsAFailedSave) {
    for (const bool played : {false, true}) {
        SCOPED_TRACE(played ? "a played save" : "a fresh folder");
        ScratchFolder folder;
        const fs::path dataDir = played ? playedDataFolder(folder) : folder / "data";
        RunOptions fullDisk;
        fullDisk.fileSizeLimit = 0;
        const RunResult run = runPomerel(headlessArgs(dataDir), fullDisk);
        EXPECT_EQ(run.exitCode, 3) << run.err;
        EXPECT_NE(run.err.find("the game state could not be saved: "), std::string::npos) << run.err;
    }
}

}  // namespace
}  // namespace headless
