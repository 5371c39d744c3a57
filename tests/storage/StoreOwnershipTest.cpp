// Only our own files are written to: a SQLite file of another program, or one
// far beyond what the game writes, is set aside untouched before a fresh store
// starts; our files carry our marks and are readable by their owner only.
#include "engine/storage/KeyValueStore.h"
#include "StoreTestSupport.h"

#include <sys/stat.h>

#include <filesystem>

namespace {

using engine::KeyValueStore;
using storetest::TempDir;

// Each test works in its own temporary folder. It prepares pomerel.db there, through KeyValueStore
// or over a plain SQLite connection, opens it with KeyValueStore::open, and then compares the
// returned store, the bytes or rows on disk and, in several tests, the text on stderr. The inner
// braces matter: they close the preparing store or connection before the file is read or opened
// again. Three outcomes are told apart: the file is kept, it is moved aside and an empty store
// starts, or the open is refused with a null pointer.
constexpr std::int64_t kOpenTime = 1'800'000'000;
// The suffix is kOpenTime in plain digits, so the two constants have to change together.
const std::string kAsideName = "pomerel.db.corrupt-1800000000";
// The mark these tests hand the store as its application, as the game hands
// its own.
constexpr long long kOurId = 0x506F6D72;

// Masking with 0777 drops the file type bits: a regular file whose st_mode is 0100600 yields 0600.
// When stat fails, the zeroed struct yields 0, which matches none of the modes expected below.
mode_t modeOf(const std::filesystem::path& file) {
    struct stat status {};
    EXPECT_EQ(::stat(file.c_str(), &status), 0) << file;
    return status.st_mode & 0777;
}

struct ForeignCase {
    const char* name;
    const char* sql;
};

// The last two cases hold the very table the adoption test below accepts, so only the extra table
// or the foreign id 1234 can be what sets them aside.
const ForeignCase kForeignCases[] = {
    {"other tables and no entries", "CREATE TABLE songs (title TEXT); INSERT INTO songs VALUES ('a');"},
    {"entries is a view", "CREATE TABLE t (key, kind, value); CREATE VIEW entries AS SELECT * FROM t;"},
    {"our table beside another",
     "CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID;"
     "CREATE TABLE extra (x);"},
    {"another application id",
     "PRAGMA application_id=1234; CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
     "value) WITHOUT ROWID;"},
};

class ForeignDatabase : public testing::TestWithParam<ForeignCase> {};

TEST_P(ForeignDatabase, IsSetAsideByteForByteAndAFreshStoreStarts) {
    TempDir dir;
    const auto file = dir / "pomerel.db";
    {
        // connect() opens without SQLITE_OPEN_CREATE, so the file has to exist first; SQLite takes
        // an empty file as an empty database.
        storetest::writeFile(file, "");
        auto db = storetest::connect(file);
        storetest::exec(db.get(), GetParam().sql);
    }
    // Read only after the preparing connection has closed and before the store opens, so the
    // set-aside copy can be compared byte for byte.
    const std::string before = storetest::readFile(file);
    testing::internal::CaptureStderr();
    auto store = KeyValueStore::open(file, kOpenTime, kOurId);
    const std::string said = testing::internal::GetCapturedStderr();
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->entries().empty());
    EXPECT_EQ(storetest::readFile(dir / kAsideName), before) << "the other program's file is kept exactly";
    EXPECT_NE(said.find(kAsideName), std::string::npos) << said;
    // A write and a flush show that the fresh store works under the original name; the second
    // connection then reads the mark from that new file.
    store->setInt("O7ES", 2);
    store->flush();
    auto db = storetest::connect(file);
    EXPECT_EQ(storetest::queryInt(db.get(), "PRAGMA application_id"), kOurId);
}

// GoogleTest accepts only letters, digits and underscores in these names, so "entries is a view"
// becomes "entries_is_a_view". Names must still differ after the replacement. The cast keeps a
// negative char out of isalnum, where it would be undefined.
std::string caseName(const testing::TestParamInfo<ForeignCase>& param) {
    std::string name;
    for (char c : std::string(param.param.name)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Files, ForeignDatabase, testing::ValuesIn(kForeignCases), caseName);

TEST(StoreMarks, AStoreFromBeforeTheMarksIsAdoptedAndMarked) {
    TempDir dir;
    const auto file = dir / "pomerel.db";
    {
        storetest::writeFile(file, "");
        auto db = storetest::connect(file);
        storetest::exec(db.get(),
                        "CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID;"
                        "INSERT INTO entries VALUES ('O7ES', 1, 9);");
    }
    auto store = KeyValueStore::open(file, kOpenTime, kOurId);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->getInt("O7ES"), 9);
    auto db = storetest::connect(file);
    EXPECT_EQ(storetest::queryInt(db.get(), "PRAGMA application_id"), kOurId);
    EXPECT_EQ(storetest::queryInt(db.get(), "PRAGMA user_version"), 1);
    EXPECT_FALSE(std::filesystem::exists(dir / kAsideName));
}

TEST(StoreMarks, AStoreOfANewerLayoutIsLeftAloneAndRefused) {
    TempDir dir;
    const auto file = dir / "pomerel.db";
    {
        auto store = KeyValueStore::open(file, kOpenTime, kOurId);
        store->setInt("O7ES", 5);
        store->flush();
    }
    {
        auto db = storetest::connect(file);
        // 7 is above the 1 that the adoption test finds in a marked store.
        storetest::exec(db.get(), "PRAGMA user_version=7");
    }
    const std::string before = storetest::readFile(file);
    testing::internal::CaptureStderr();
    auto store = KeyValueStore::open(file, kOpenTime, kOurId);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(store, nullptr);
    EXPECT_NE(said.find("newer version"), std::string::npos) << said;
    EXPECT_EQ(storetest::readFile(file), before);
    EXPECT_FALSE(std::filesystem::exists(dir / kAsideName));
}

TEST(StoreLimits, AStoreWithFarTooManyKeysIsSetAside) {
    TempDir dir;
    const auto file = dir / "pomerel.db";
    {
        auto store = KeyValueStore::open(file, kOpenTime, kOurId);
        // The loop includes the limit itself, so it writes kStoreMostKeys + 1 distinct keys, the
        // smallest count that is too many.
        for (std::int64_t i = 0; i <= engine::kStoreMostKeys; ++i) store->setInt("junk" + std::to_string(i), i);
        store->flush();
    }
    testing::internal::CaptureStderr();
    auto store = KeyValueStore::open(file, kOpenTime, kOurId);
    const std::string said = testing::internal::GetCapturedStderr();
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->entries().empty());
    EXPECT_TRUE(std::filesystem::exists(dir / kAsideName));
    EXPECT_NE(said.find("keys"), std::string::npos) << said;
}

TEST(StoreLimits, AStoreAtTheKeyLimitIsKept) {
    TempDir dir;
    const auto file = dir / "pomerel.db";
    {
        auto store = KeyValueStore::open(file, kOpenTime, kOurId);
        // With < instead of <=, exactly kStoreMostKeys keys are written, the largest count still
        // accepted.
        for (std::int64_t i = 0; i < engine::kStoreMostKeys; ++i) store->setInt("k" + std::to_string(i), i);
        store->flush();
    }
    auto store = KeyValueStore::open(file, kOpenTime, kOurId);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->entries().size(), static_cast<std::size_t>(engine::kStoreMostKeys));
}

TEST(StoreLimits, AValueBeyondTheSizeLimitIsSetAsideWithoutBeingLoaded) {
    TempDir dir;
    const auto file = dir / "pomerel.db";
    {
        auto store = KeyValueStore::open(file, kOpenTime, kOurId);
        store->setInt("O7ES", 3);
        store->flush();
    }
    {
        // Written from outside: the game itself never writes such a value.
        auto db = storetest::connect(file);
        // One byte over the limit. zeroblob lets SQLite build the value, so the statement itself
        // stays short.
        storetest::exec(db.get(), "INSERT INTO entries VALUES ('SVV6I', 3, zeroblob(" +
                                      std::to_string(engine::kStoreLargestValueBytes + 1) + "))");
    }
    testing::internal::CaptureStderr();
    auto store = KeyValueStore::open(file, kOpenTime, kOurId);
    const std::string said = testing::internal::GetCapturedStderr();
    ASSERT_NE(store, nullptr);
    // The sound O7ES row is gone from the new store too: one oversized value sets the whole file
    // aside, not just its row.
    EXPECT_TRUE(store->entries().empty());
    EXPECT_TRUE(std::filesystem::exists(dir / kAsideName));
    EXPECT_NE(said.find("larger than"), std::string::npos) << said;
}

TEST(StoreLimits, AValueTooLargeToSaveIsAFailedSaveNeverAnEmptyValue) {
    TempDir dir;
    const auto file = dir / "pomerel.db";
    auto store = KeyValueStore::open(file, kOpenTime, kOurId);
    ASSERT_NE(store, nullptr);
    store->setString("SVV6I", "1.0");
    store->flush();
    store->setString("SVV6I", std::string(engine::kStoreLargestValueBytes + 1, 'x'));
    testing::internal::CaptureStderr();
    store->flush();
    // The text is dropped, but the capture still has to be ended; the failure is read from
    // saveFailure() instead.
    testing::internal::GetCapturedStderr();
    ASSERT_TRUE(store->saveFailure().has_value());
    EXPECT_NE(store->saveFailure()->find("SVV6I"), std::string::npos) << *store->saveFailure();
    auto db = storetest::connect(file);
    // 3 is the length of "1.0", the value flushed earlier. An emptied value would give 0 and a
    // missing row -1.
    EXPECT_EQ(storetest::queryInt(db.get(), "SELECT length(value) FROM entries WHERE key = 'SVV6I'"), 3);
}

TEST(StorePrivacy, TheFilesAreTheOwnersAloneWhateverTheUmask) {
    TempDir dir;
    const auto file = dir / "pomerel.db";
    // With a umask of 0 the system removes no permission bits, so the modes seen below come from
    // the store's side alone.
    const mode_t old = ::umask(0);
    {
        auto store = KeyValueStore::open(file, kOpenTime, kOurId);
        ASSERT_NE(store, nullptr);
        store->setInt("O7ES", 2);
        store->flush();
        // Checked while the store is open, because SQLite normally deletes the -wal and -shm files
        // when the last connection closes.
        EXPECT_EQ(modeOf(file), 0600u);
        EXPECT_EQ(modeOf(dir / "pomerel.db-wal"), 0600u);
        EXPECT_EQ(modeOf(dir / "pomerel.db-shm"), 0600u);
    }
    ::umask(old);
}

TEST(StorePrivacy, AStoreLeftOpenToOthersIsNarrowed) {
    TempDir dir;
    const auto file = dir / "pomerel.db";
    { KeyValueStore::open(file, kOpenTime, kOurId); }
    ::chmod(file.c_str(), 0644);
    auto store = KeyValueStore::open(file, kOpenTime, kOurId);
    ASSERT_NE(store, nullptr);
    // The file was 0644 before this open, so the read bits of group and others were removed from
    // an existing file, not merely left out at creation.
    EXPECT_EQ(modeOf(file), 0600u);
}

}  // namespace
