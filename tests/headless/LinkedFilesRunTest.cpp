// Nothing reached through a link: a link in the place of any of the game's
// files in its data folder is refused with one line before anything is
// written, by the game and by both save flags, and its target (another
// user's file, when the test runs as root) keeps its mode and bytes. A
// --data-dir that names a file is refused before it is changed, and the
// files the game writes for the player or for other programs have their own
// modes whatever the umask.
#include "support/GameRunner.h"
#include "support/ScratchFiles.h"

#include "shell/GameApp.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace headless {
using namespace testsupport;
namespace {

namespace fs = std::filesystem;

// An unprivileged user's id, for the other user's file when run as root.
constexpr uid_t kOtherUser = 65534;

struct Status {
    mode_t mode = 0;
    uid_t owner = 0;
    std::string bytes;
};

Status statusOf(const fs::path& file) {
    struct stat info {};
    EXPECT_EQ(::lstat(file.c_str(), &info), 0) << file;
    return {info.st_mode, info.st_uid, readFile(file)};
}

TEST(LinkedFilesRun, ALinkInTheDataFolderIsRefusedAndItsTargetLeftAlone) {
    for (const char* name : {"pomerel.db", "pomerel.lock", "settings.json", "pomerel.db-wal", "pomerel.db-shm"}) {
        SCOPED_TRACE(name);
        ScratchFolder folder;
        const fs::path dataDir = folder / "data";
        fs::create_directories(dataDir);
        ::chmod(dataDir.c_str(), 0700);
        // The target: someone else's file, readable by all.
        const fs::path victim = folder / "victim";
        writeFile(victim, "not the game's");
        ::chmod(victim.c_str(), 0644);
        if (::geteuid() == 0 && ::chown(victim.c_str(), kOtherUser, kOtherUser) != 0) {
            ADD_FAILURE() << "root could not give the target away";
        }
        const Status before = statusOf(victim);
        fs::create_symlink(victim, dataDir / name);
        const fs::path save = folder / "save.json";
        writeFile(save, R"({"N789": {"type": "bool", "value": true}, "O7ES": {"type": "int", "value": 9}})");

        const std::vector<std::vector<std::string>> runs = {
            headlessArgs(dataDir),
            {"--export-save", (folder / "out.json").string(), "--data-dir", dataDir.string()},
            {"--import-save", save.string(), "--data-dir", dataDir.string()},
        };
        for (const std::vector<std::string>& args : runs) {
            const RunResult run = runPomerel(args);
            EXPECT_EQ(run.exitCode, 1) << args[0] << ": " << run.err;
            EXPECT_NE(run.err.find((dataDir / name).string() + " is a symbolic link"), std::string::npos)
                << args[0] << ": " << run.err;
            EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << args[0] << ": " << run.err;
        }
        const Status after = statusOf(victim);
        EXPECT_EQ(after.mode, before.mode);
        EXPECT_EQ(after.owner, before.owner);
        EXPECT_EQ(after.bytes, before.bytes);
        EXPECT_TRUE(fs::is_symlink(dataDir / name)) << "the link itself is left as it is";
        // Nothing else was made in the folder.
        EXPECT_EQ(std::distance(fs::directory_iterator(dataDir), fs::directory_iterator()), 1);
        EXPECT_FALSE(fs::exists(folder / "out.json"));
    }
}

TEST(LinkedFilesRun, ADataFolderThatIsAFileIsRefusedBeforeItIsChanged) {
    ScratchFolder folder;
    const fs::path file = folder / "notes.txt";
    writeFile(file, "mine");
    ::chmod(file.c_str(), 0644);
    const fs::path save = folder / "save.json";
    writeFile(save, R"({"N789": {"type": "bool", "value": true}, "O7ES": {"type": "int", "value": 9}})");
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             headlessArgs(file),
             headlessArgs(file / "below"),
             {"--import-save", save.string(), "--data-dir", file.string()},
         }) {
        const RunResult run = runPomerel(args);
        EXPECT_EQ(run.exitCode, 1) << run.err;
        EXPECT_NE(run.err.find("Not a directory"), std::string::npos) << run.err;
        const Status status = statusOf(file);
        EXPECT_EQ(status.mode & 07777, 0644u);
        EXPECT_EQ(status.bytes, "mine");
    }
}

TEST(LinkedFilesRun, TheExportIsThePlayersAndTheDumpsReadableWhateverTheUmask) {
    ScratchFolder folder;
    const fs::path dataDir = folder / "data";
    writeFile(folder / "script.txt", "wait 1\nstore " + (folder / "store.json").string() + "\ntree " +
                                         (folder / "tree.json").string() + "\nhost " + (folder / "host.json").string() +
                                         "\nshot " + (folder / "shot.png").string() + "\n");
    // An earlier dump left open to all is narrowed too.
    writeFile(folder / "tree.json", "old");
    ::chmod((folder / "tree.json").c_str(), 0666);
    RunOptions open;
    open.umask = 0;
    std::vector<std::string> args = headlessArgs(dataDir);
    args.insert(args.end(), {"--script", (folder / "script.txt").string()});
    const RunResult run = runPomerel(args, open);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    for (const char* dump : {"store.json", "tree.json", "host.json", "shot.png"}) {
        EXPECT_EQ(statusOf(folder / dump).mode & 07777, 0644u) << dump;
    }
    const RunResult exported = runPomerel({"--export-save", (folder / "save.json").string(), "--data-dir", dataDir.string()}, open);
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    EXPECT_EQ(statusOf(folder / "save.json").mode & 07777, 0600u);
}

}  // namespace
}  // namespace headless
