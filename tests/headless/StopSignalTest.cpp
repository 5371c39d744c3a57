// SIGTERM and SIGINT stop a headless run cleanly: the state is flushed and
// the run exits with 128 + the signal, as a shell expects.
#include "shell/GameApp.h"
#include "support/GameRunner.h"
#include "support/ScratchFiles.h"
#include "save/SaveKeys.h"

#include "engine/platform/Runtime.h"
#include "engine/storage/KeyValueStore.h"

#include <gtest/gtest.h>

#include <csignal>

#include <sys/stat.h>

namespace headless {
using namespace testsupport;
namespace {

struct StopCase {
    const char* name;
    int signal;
    int exitCode;
};

class StopSignal : public testing::TestWithParam<StopCase> {};

TEST_P(StopSignal, StopsTheRunCleanlyWithTheShellsExitCode) {
    ScratchFolder folder;
    const std::filesystem::path ready = folder.path() / "ready.fifo";
    ASSERT_EQ(::mkfifo(ready.c_str(), 0600), 0);
    // A day of frames: far longer than the test waits; only the signal ends it.
    writeFile(folder.path() / "script.txt", "wait 3\nstore " + ready.string() + "\nwait 86400\n");
    std::vector<std::string> args = headlessArgs(folder.path() / "data");
    args.insert(args.end(), {"--script", (folder.path() / "script.txt").string()});
    RunningPomerel game(args);
    const std::optional<std::string> dump = game.readFifo(ready);
    ASSERT_TRUE(dump) << game.finish().err;

    game.signal(GetParam().signal);
    const RunResult result = game.finish();
    EXPECT_EQ(result.exitCode, GetParam().exitCode) << result.err;
    EXPECT_EQ(result.signal, 0) << "the run should exit by itself, not die of the signal";
    EXPECT_NE(result.err.find("stopped by signal"), std::string::npos) << result.err;

    // What the run wrote is on disk, in a sound store.
    auto store = engine::KeyValueStore::open(folder.path() / "data" / GameApp::settings().storeFileName, 0,
                                            GameApp::settings().storeApplicationId);
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->getBool(SaveKeys::firstRunDone().key()));
    EXPECT_NE(dump->find("\"" + SaveKeys::firstRunDone().key() + "\""), std::string::npos);
}

const StopCase kStopCases[] = {{"SIGTERM", SIGTERM, 143}, {"SIGINT", SIGINT, 130}};

INSTANTIATE_TEST_SUITE_P(Signals, StopSignal, testing::ValuesIn(kStopCases),
                         [](const testing::TestParamInfo<StopCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace headless
