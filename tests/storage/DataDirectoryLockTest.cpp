// Only one Pomerel may use a data directory: the second is refused with a
// clear sentence, and the lock goes with the process that held it.
#include "engine/storage/DataDirectoryLock.h"
#include "StoreTestSupport.h"

#include <csignal>

namespace {

using engine::DataDirectoryLock;
using storetest::TempDir;

// Runs `body` in a forked child and gives back its exit code (or -1 when it
// did not exit normally).
template <typename Body>
int inChild(Body body) {
    // The child leaves through _exit, so it runs no destructors of objects copied from the parent,
    // the held lock among them, and none of the test runner's exit handlers.
    pid_t child = ::fork();
    if (child == 0) ::_exit(body());
    int status = 0;
    // A failed fork, a failed wait or a child ended by a signal gives -1, which matches none of
    // the codes below.
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// Exit codes the child reports back.
constexpr int kLocked = 0;
constexpr int kRefused = 3;
constexpr int kWrongMessage = 4;

TEST(DataDirectoryLock, ASecondProcessIsRefusedWithAClearMessage) {
    TempDir dir;
    std::string error;
    engine::AppSettings app;
    app.lockFileName = "game.lock";
    app.otherCopy = "another Pomerel";
    auto held = DataDirectoryLock::acquire(dir.path(), &error, app);
    ASSERT_NE(held, nullptr) << error;
    EXPECT_TRUE(std::filesystem::exists(dir / "game.lock"));

    // A failed expectation in the child would not reach the parent's test results, so the child's
    // verdict travels as its exit code.
    int code = inChild([&] {
        std::string childError;
        auto second = DataDirectoryLock::acquire(dir.path(), &childError, app);
        if (second) return kLocked;
        bool clear = childError.find("another Pomerel") != std::string::npos &&
                     childError.find(dir.path().string()) != std::string::npos;
        return clear ? kRefused : kWrongMessage;
    });
    EXPECT_EQ(code, kRefused);
}

TEST(DataDirectoryLock, ASecondLockInTheSameProcessIsRefusedToo) {
    TempDir dir;
    auto held = DataDirectoryLock::acquire(dir.path(), nullptr);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(DataDirectoryLock::acquire(dir.path(), nullptr), nullptr);
}

TEST(DataDirectoryLock, TheLockIsFreeAgainOnceReleased) {
    TempDir dir;
    auto held = DataDirectoryLock::acquire(dir.path(), nullptr);
    ASSERT_NE(held, nullptr);
    held.reset();
    // Without the reset above, the child would find the lock still held and return kRefused.
    EXPECT_EQ(inChild([&] { return DataDirectoryLock::acquire(dir.path(), nullptr) ? kLocked : kRefused; }), kLocked);
}

TEST(DataDirectoryLock, AKilledHolderLeavesTheDirectoryFree) {
    TempDir dir;
    // The pipe makes the parent wait until the child has tried to take the lock, with no sleep or
    // guess at timing.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        ::close(ready[0]);
        auto lock = DataDirectoryLock::acquire(dir.path(), nullptr);
        char byte = lock ? 1 : 0;
        if (::write(ready[1], &byte, 1) != 1) ::_exit(1);
        // pause returns after a handled signal, hence the loop. The lock's destructor never runs
        // here, so only the death of the process can free it.
        for (;;) ::pause();
    }
    ::close(ready[1]);
    char byte = 0;
    // With the parent's write end closed, a child that dies early makes this read return 0 instead
    // of blocking forever.
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::close(ready[0]);
    ASSERT_EQ(byte, 1);
    EXPECT_EQ(DataDirectoryLock::acquire(dir.path(), nullptr), nullptr);

    ::kill(holder, SIGKILL);
    // kill only sends the signal; waiting makes sure the holder is gone before the next acquire.
    ASSERT_EQ(::waitpid(holder, nullptr, 0), holder);
    EXPECT_NE(DataDirectoryLock::acquire(dir.path(), nullptr), nullptr);
}

TEST(DataDirectoryLock, AFolderThatDoesNotExistIsAnErrorNamingTheFile) {
    TempDir dir;
    std::string error;
    EXPECT_EQ(DataDirectoryLock::acquire(dir / "nowhere", &error), nullptr);
    EXPECT_NE(error.find("nowhere"), std::string::npos) << error;
}

}  // namespace
