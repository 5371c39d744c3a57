// When something else holds the database: a store that cannot be opened says
// who is in the way instead of starting fresh over it, a save that cannot be
// written now is kept and written at the next flush, and a second game on
// the same data directory is refused before it writes anything.
#include "engine/platform/Runtime.h"
#include "engine/storage/KeyValueStore.h"
#include "StoreTestSupport.h"

namespace {

using engine::KeyValueStore;
using storetest::TempDir;

// These tests put a rival on the store's file, either a plain SQLite connection with an open
// transaction or a Runtime that is still running, and then try to open or save. The refusal
// arrives differently in each case: an exception from open, a recorded failure and a stderr line
// from flush, or a null Runtime with an error text. Afterwards the tests check that the saved data
// was left alone, and in the two lock tests they release the lock and show that the same operation
// now works.
TEST(StoreBusy, AStoreLockedByAnotherProgramIsReportedNotReplaced) {
    TempDir dir;
    const auto file = dir / "pomerel.db";
    {
        auto store = KeyValueStore::open(file, 0);
        ASSERT_NE(store, nullptr);
        store->setInt("O7ES", 4);
        store->flush();
    }
    // Another program holds the whole file in rollback-journal mode.
    auto other = storetest::connect(file);
    // Leaving WAL mode needs the file to itself, hence the closed store above. In WAL mode an
    // exclusive transaction would still let readers in, so the store would not be fully shut out.
    storetest::exec(other.get(), "PRAGMA journal_mode=DELETE");
    storetest::exec(other.get(), "BEGIN EXCLUSIVE");
    // The 5 is never committed: the ROLLBACK below undoes it, so the last read expects 4.
    storetest::exec(other.get(), "UPDATE entries SET value = 5 WHERE key = 'O7ES'");
    try {
        auto store = KeyValueStore::open(file, 0);
        ADD_FAILURE() << "opened a store another program holds";
    } catch (const engine::StoreLockedError& locked) {
        EXPECT_NE(locked.message.find(file.string()), std::string::npos) << locked.message;
    }
    storetest::exec(other.get(), "ROLLBACK");
    other.reset();
    // A store moved aside as unreadable gets "corrupt" in its file name, so no such name may
    // appear after a mere lock.
    for (const auto& name : storetest::listNames(dir.path())) EXPECT_EQ(name.find("corrupt"), std::string::npos) << name;
    auto store = KeyValueStore::open(file, 0);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->getInt("O7ES"), 4);
}

TEST(StoreBusy, ASaveThatCannotBeWrittenNowIsWrittenAtTheNextFlush) {
    TempDir dir;
    const auto file = dir / "pomerel.db";
    auto store = KeyValueStore::open(file, 0);
    ASSERT_NE(store, nullptr);
    store->setInt("NNNA", 1);
    store->flush();

    auto other = storetest::connect(file);
    // This takes the write lock without changing anything. In WAL mode the store can still read,
    // but its flush cannot commit.
    storetest::exec(other.get(), "BEGIN IMMEDIATE");
    store->setInt("NNNA", 2);
    store->setBool("OEDS", true);
    testing::internal::CaptureStderr();
    store->flush();
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("could not save"), std::string::npos) << said;
    ASSERT_TRUE(store->saveFailure().has_value());
    EXPECT_NE(store->saveFailure()->find("locked"), std::string::npos) << *store->saveFailure();
    EXPECT_EQ(store->saveFailureKind(), engine::SaveFailureKind::other) << "neither full, forbidden nor damaged";
    EXPECT_EQ(store->getInt("NNNA"), 2) << "the game goes on with what it wrote";
    storetest::exec(other.get(), "COMMIT");
    // The old 1 is still in the file, so the refused flush left nothing behind.
    EXPECT_EQ(storetest::queryInt(other.get(), "SELECT value FROM entries WHERE key = 'NNNA'"), 1);

    testing::internal::CaptureStderr();
    // Nothing was set since the failure, so this flush has work to do only if the refused writes
    // were kept as pending.
    store->flush();
    said = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(store->saveFailure().has_value()) << "a save that succeeds ends the failure";
    EXPECT_NE(said.find("saved again"), std::string::npos) << said;
    EXPECT_EQ(storetest::queryInt(other.get(), "SELECT value FROM entries WHERE key = 'NNNA'"), 2);
    EXPECT_EQ(storetest::queryInt(other.get(), "SELECT value FROM entries WHERE key = 'OEDS'"), 1);
}

TEST(StoreBusy, ASecondGameOnTheSameDataDirectoryIsRefusedAndWritesNothing) {
    TempDir dir;
    engine::RuntimeOptions options;
    options.resources = dir.path();
    options.dataDir = dir.path();
    options.clockStart = engine::UnixTime{1'700'000'000};
    options.app.storeFileName = "pomerel.db";
    options.app.otherCopy = "another Pomerel";
    std::string error;
    auto first = engine::Runtime::create(options, &error);
    ASSERT_NE(first, nullptr) << error;
    first->store().setInt("O7ES", 3);
    first->store().flush();
    // The snapshot is taken after the flush and while the first game still runs, so a difference
    // later can only come from the second attempt.
    const auto before = storetest::listNames(dir.path());
    const std::string stateBefore = storetest::readFile(dir / "pomerel.db");

    std::string secondError;
    auto second = engine::Runtime::create(options, &secondError);
    EXPECT_EQ(second, nullptr);
    EXPECT_NE(secondError.find("another Pomerel"), std::string::npos) << secondError;
    EXPECT_NE(secondError.find(dir.path().string()), std::string::npos) << secondError;
    EXPECT_EQ(storetest::listNames(dir.path()), before);
    // Comparing inside EXPECT_TRUE keeps a failure from printing the whole binary file.
    EXPECT_TRUE(storetest::readFile(dir / "pomerel.db") == stateBefore);
    EXPECT_EQ(first->store().getInt("O7ES"), 3);
}

}  // namespace
