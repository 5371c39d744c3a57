// The saved state is the player's alone: the data folders the game creates
// are 0700 and its files 0600, whatever the umask it was started with.
#include "support/GameRunner.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace headless {
using namespace testsupport;
namespace {

mode_t modeOf(const std::filesystem::path& path) {
    struct stat status {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
    return status.st_mode & 0777;
}

TEST(DataPrivacy, FoldersAndFilesAreTheOwnersAloneEvenUnderAnOpenUmask) {
    ScratchFolder folder;
    const std::filesystem::path dataDir = folder.path() / "share" / "pomerel";
    const std::filesystem::path ready = folder.path() / "ready.fifo";
    // The run waits on `go` until the files are checked: a run that ended
    // first would have taken its journal files with it.
    const std::filesystem::path go = folder.path() / "go.fifo";
    ASSERT_EQ(::mkfifo(ready.c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo(go.c_str(), 0600), 0);
    writeFile(folder.path() / "script.txt", "wait 1\nstore " + ready.string() + "\nstore " + go.string() + "\n");
    std::vector<std::string> args = headlessArgs(dataDir);
    args.insert(args.end(), {"--script", (folder.path() / "script.txt").string()});

    const mode_t old = ::umask(0);
    RunningPomerel game(args);
    ::umask(old);
    // While the game runs, its journal files are there too.
    ASSERT_TRUE(game.readFifo(ready)) << game.finish().err;
    EXPECT_EQ(modeOf(folder.path() / "share"), 0700u);
    EXPECT_EQ(modeOf(dataDir), 0700u);
    for (const char* name : {"pomerel.db", "pomerel.db-wal", "pomerel.db-shm"}) {
        EXPECT_EQ(modeOf(dataDir / name), 0600u) << name;
    }
    for (const auto& entry : std::filesystem::directory_iterator(dataDir)) {
        EXPECT_EQ(modeOf(entry.path()) & 077, 0u) << entry.path();
    }
    ASSERT_TRUE(game.readFifo(go));
    EXPECT_EQ(game.finish().exitCode, 0);
}

}  // namespace
}  // namespace headless
