// A full disk: every flush fails, the game keeps what it wrote in memory,
// says why once, and the next flush after room is made saves it all.
// The child process is given a file-size limit, which makes the journal's
// growth fail just as a full disk does.
#include "engine/storage/KeyValueStore.h"
#include "StoreTestSupport.h"

#include <sys/resource.h>

#include <csignal>

namespace {

using engine::KeyValueStore;
using storetest::TempDir;

constexpr rlim_t kFileSizeLimit = 256 * 1024;
constexpr std::size_t kTooLarge = 512 * 1024;

// Exit codes of the child: 0 when everything went as a full disk should.
enum ChildResult { kAsExpected = 0, kNoStore = 10, kSavedTooMuch, kNoFailureSaid, kStateLost, kNoRecovery };

int fillTheDisk(const std::filesystem::path& file) {
    auto store = KeyValueStore::open(file, 0);
    if (!store) return kNoStore;
    store->setInt("O7ES", 3);
    store->flush();
    if (store->saveFailure()) return kNoRecovery;

    rlimit limit{kFileSizeLimit, kFileSizeLimit};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    store->setInt("O7ES", 4);
    store->setString("SVV6I", std::string(kTooLarge, 'v'));
    store->flush();
    if (!store->saveFailure()) return kSavedTooMuch;
    store->flush();  // nothing new: still failing, still kept
    if (!store->saveFailure()) return kSavedTooMuch;
    if (store->getInt("O7ES") != 4) return kStateLost;

    // Room again: the next flush saves everything kept since.
    store->setString("SVV6I", "1.0");
    store->flush();
    if (store->saveFailure()) return kNoRecovery;
    return kAsExpected;
}

TEST(StoreFullDisk, FailedSavesAreKeptAndWrittenOnceThereIsRoom) {
    TempDir dir;
    const auto file = dir / "pomerel.db";
    const std::filesystem::path errors = dir / "errors.txt";
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        std::freopen(errors.c_str(), "w", stderr);
        const int result = fillTheDisk(file);
        std::fflush(stderr);
        ::_exit(result);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    const std::string said = storetest::readFile(errors);
    EXPECT_EQ(WEXITSTATUS(status), kAsExpected) << said;
    EXPECT_NE(said.find("could not save"), std::string::npos) << said;
    EXPECT_EQ(said.find("could not save"), said.rfind("could not save")) << "said once, not at every flush:\n" << said;

    auto store = KeyValueStore::open(file, 0);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->getInt("O7ES"), 4);
    EXPECT_EQ(store->getString("SVV6I"), "1.0");
}

}  // namespace
