// The saved state's everyday contract: values keep their type across a
// reopen, absent keys read as their type's default, and only a flush makes
// writes permanent, all of them at once.
#include "engine/storage/KeyValueStore.h"
#include "StoreTestSupport.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <thread>
#include <variant>

namespace {

using engine::KeyValueStore;
using engine::StoredValue;
using storetest::TempDir;

// A test here writes through a store's setters, then looks at the outcome from the same store,
// from a reopened one, or through a second SQLite connection that sees just what was committed.
// The openIn helper uses one file name and one clock value, so calling it twice on the same
// directory is a reopen. Where a test reopens, the first store must be gone by then, so it usually
// lives in an inner block whose end runs its destructor. In-memory stores serve where no file
// needs checking.
constexpr std::int64_t kOpenTime = 1'700'000'000;

// The null check is an EXPECT because gtest's ASSERT macros return without a value and so cannot
// be used in a function that returns one.
std::unique_ptr<KeyValueStore> openIn(const TempDir& dir) {
    auto store = KeyValueStore::open(dir / "pomerel.db", kOpenTime);
    EXPECT_NE(store, nullptr);
    return store;
}

// The variant's held alternative picks the overload, so a value goes in through the setter of its
// own type and no implicit conversion can change a bool into an integer on the way.
void write(KeyValueStore& store, const std::string& key, const StoredValue& value) {
    struct Writer {
        KeyValueStore& store;
        const std::string& key;
        void operator()(bool v) const { store.setBool(key, v); }
        void operator()(std::int64_t v) const { store.setInt(key, v); }
        // The value is narrowed to float here, so a case compares equal after a reopen only if a
        // float holds it exactly, as it does 37.5, 1.0 and -0.125.
        void operator()(double v) const { store.setFloat(key, static_cast<float>(v)); }
        void operator()(const std::string& v) const { store.setString(key, v); }
    };
    std::visit(Writer{store, key}, value);
}

// A missing key records a failure and yields a default value, so the calling loop carries on and
// reports the remaining keys too.
StoredValue valueOf(const std::vector<engine::StoredEntry>& entries, const std::string& key) {
    for (const auto& entry : entries) {
        if (entry.key == key) return entry.value;
    }
    ADD_FAILURE() << "no entry " << key;
    return StoredValue{};
}

struct RoundTrip {
    const char* key;
    StoredValue value;
};

TEST(KeyValueStore, EveryTypeSurvivesAReopenWithItsType) {
    // Several values are here because they are easy to lose: 1.0 could come back as an integer,
    // the two large integers sit at the 32-bit minimum and the 64-bit maximum, and "a\0b" is given
    // its length of 3 because building it from the bare literal would stop at the zero byte.
    const std::vector<RoundTrip> cases = {
        {"N789", true},
        {"OXXX", false},
        {"O7ES", std::int64_t{12}},
        {"NEG", std::int64_t{-2147483648LL}},
        {"BIG", std::numeric_limits<std::int64_t>::max()},
        {"OUIK", 37.5},
        {"PNMB", 1.0},
        {"TINY", -0.125},
        {"SVV6I", std::string("1.0.3")},
        {"EMPTY", std::string()},
        {"JP", std::string("進行度 50％")},
        {"NUL", std::string("a\0b", 3)},
    };
    TempDir dir;
    {
        auto store = openIn(dir);
        for (const auto& c : cases) write(*store, c.key, c.value);
        store->flush();
    }
    auto store = openIn(dir);
    auto entries = store->entries();
    // With distinct keys in the table, an equal count plus every key being found below means the
    // store holds nothing extra.
    ASSERT_EQ(entries.size(), cases.size());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        StoredValue read = valueOf(entries, c.key);
        // Comparing the variants already covers the type; checking the index separately makes a
        // failure show that the type changed and not just the value.
        EXPECT_EQ(read.index(), c.value.index());
        EXPECT_EQ(read, c.value);
        EXPECT_TRUE(store->contains(c.key));
    }
    EXPECT_TRUE(store->getBool("N789"));
    EXPECT_EQ(store->getInt("O7ES"), 12);
    EXPECT_EQ(store->getInt("BIG"), std::numeric_limits<std::int64_t>::max());
    EXPECT_FLOAT_EQ(store->getFloat("OUIK"), 37.5f);
    EXPECT_EQ(store->getString("JP"), "進行度 50％");
    EXPECT_EQ(store->getString("NUL").size(), 3u);
}

TEST(KeyValueStore, AbsentKeysReadAsTheDefault) {
    TempDir dir;
    auto store = openIn(dir);
    EXPECT_FALSE(store->contains("O344"));
    // The typed getters below cannot tell an absent key from a stored default; contains and get
    // can.
    EXPECT_FALSE(store->get("O344").has_value());
    EXPECT_FALSE(store->getBool("O344"));
    EXPECT_EQ(store->getInt("O344"), 0);
    EXPECT_EQ(store->getFloat("O344"), 0.0f);
    EXPECT_EQ(store->getString("O344"), "");
}

TEST(KeyValueStore, AWriteReplacesTheKeysTypeAndValue) {
    TempDir dir;
    {
        auto store = openIn(dir);
        store->setInt("K", 5);
        // Flushing in between puts the integer in the file, so the string has to replace a saved
        // row and not merely a pending write.
        store->flush();
        store->setString("K", "five");
        store->flush();
    }
    auto store = openIn(dir);
    EXPECT_EQ(store->getString("K"), "five");
    // "five" is not a number, so it reads as 0; a 5 here would mean the old value had survived.
    EXPECT_EQ(store->getInt("K"), 0);
    EXPECT_EQ(store->entries().size(), 1u);
}

TEST(KeyValueStore, ReadsSeeUnflushedWritesAtOnce) {
    auto store = KeyValueStore::inMemory();
    store->setInt("NNNA", 4);
    EXPECT_EQ(store->getInt("NNNA"), 4);
    store->flush();
    EXPECT_EQ(store->getInt("NNNA"), 4);
}

TEST(KeyValueStore, WritesWithoutAFlushAreLostWhenTheProcessDies) {
    TempDir dir;
    {
        auto store = openIn(dir);
        store->setInt("O7ES", 3);
        store->flush();
    }
    // A child writes without flushing and dies without running destructors.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child opens its own store after the fork, since an SQLite connection must not be
        // carried across one. The parent's store was closed by the block above.
        auto store = KeyValueStore::open(dir / "pomerel.db", kOpenTime);
        if (store) store->setInt("O7ES", 9);
        ::_exit(store ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child that failed before its write would also leave 3 in the file, so its exit status has
    // to show that it opened the store.
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    auto store = openIn(dir);
    EXPECT_EQ(store->getInt("O7ES"), 3);
}

TEST(KeyValueStore, OnlyAFlushReachesTheFile) {
    TempDir dir;
    auto store = openIn(dir);
    auto outside = storetest::connect(dir / "pomerel.db");
    store->setInt("A", 1);
    store->setInt("B", 2);
    // The count can be queried before any flush, so opening the store must already have created
    // the table.
    EXPECT_EQ(storetest::queryInt(outside.get(), "SELECT count(*) FROM entries"), 0);
    store->flush();
    EXPECT_EQ(storetest::queryInt(outside.get(), "SELECT count(*) FROM entries"), 2);
    EXPECT_EQ(storetest::queryInt(outside.get(), "SELECT value FROM entries WHERE key = 'B'"), 2);
}

TEST(KeyValueStore, AFlushWithNothingWrittenCommitsNothing) {
    TempDir dir;
    auto store = openIn(dir);
    store->setInt("A", 1);
    store->flush();
    // One connection takes all the readings, because data_version values are comparable only
    // within the same connection.
    auto outside = storetest::connect(dir / "pomerel.db");
    // data_version moves whenever another connection commits.
    long long before = storetest::queryInt(outside.get(), "PRAGMA data_version");
    store->flush();
    store->flush();
    EXPECT_EQ(storetest::queryInt(outside.get(), "PRAGMA data_version"), before);
    // A real change must move the number, which shows that the equality above was not just a
    // counter standing still.
    store->setInt("A", 2);
    store->flush();
    EXPECT_NE(storetest::queryInt(outside.get(), "PRAGMA data_version"), before);
}

TEST(KeyValueStore, WritingTheStoredValueAgainCommitsNothing) {
    TempDir dir;
    auto store = openIn(dir);
    store->setInt("A", 1);
    store->setString("S", "text");
    store->flush();
    auto outside = storetest::connect(dir / "pomerel.db");
    long long before = storetest::queryInt(outside.get(), "PRAGMA data_version");
    store->setInt("A", 1);
    store->setString("S", "text");
    store->flush();
    EXPECT_EQ(storetest::queryInt(outside.get(), "PRAGMA data_version"), before);
    // The same number under another type is a change.
    store->setFloat("A", 1.0f);
    store->flush();
    EXPECT_NE(storetest::queryInt(outside.get(), "PRAGMA data_version"), before);
    EXPECT_EQ(store->getFloat("A"), 1.0f);
}

TEST(KeyValueStore, TheFileIsARealDatabaseInWalMode) {
    TempDir dir;
    {
        auto store = openIn(dir);
        store->setBool("N789", true);
        store->flush();
    }
    // WAL mode is recorded in the database file itself, so a new connection still reports it after
    // the store has closed.
    auto outside = storetest::connect(dir / "pomerel.db");
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(outside.get(), "PRAGMA journal_mode", -1, &statement, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    // The text belongs to the statement, so it is compared before the finalize call frees it.
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), "wal");
    sqlite3_finalize(statement);
    EXPECT_EQ(storetest::queryInt(outside.get(), "SELECT value FROM entries WHERE key = 'N789'"), 1);
}

TEST(KeyValueStore, TimesPast2038KeepAllTheirBits) {
    // 2038-01-19 03:14:08, the first second a 32-bit time cannot hold, and
    // a time in the next century.
    const std::int64_t firstPast32Bits = 2'147'483'648LL;
    const std::int64_t year2100 = 4'102'444'800LL;
    TempDir dir;
    {
        auto store = openIn(dir);
        // Cut to a signed 32-bit integer, 2147483648 would come back as -2147483648.
        store->setInt("QXCF0", firstPast32Bits);
        store->setInt("O344", year2100 + 3600);
        store->flush();
    }
    auto store = openIn(dir);
    EXPECT_EQ(store->getInt("QXCF0"), firstPast32Bits);
    EXPECT_EQ(store->getInt("O344"), year2100 + 3600);
    auto outside = storetest::connect(dir / "pomerel.db");
    EXPECT_EQ(storetest::queryInt(outside.get(), "SELECT value FROM entries WHERE key = 'QXCF0'"), firstPast32Bits);
}

TEST(KeyValueStore, AFloatThatIsNotANumberStaysNotANumber) {
    TempDir dir;
    {
        auto store = openIn(dir);
        // SQLite turns a bound NaN into NULL, so the store has to read it back as NaN and not as
        // 0.
        store->setFloat("OUIK", std::numeric_limits<float>::quiet_NaN());
        store->flush();
    }
    auto store = openIn(dir);
    EXPECT_TRUE(std::isnan(store->getFloat("OUIK")));
}

TEST(KeyValueStore, EntriesListEveryKeySortedFlushedOrNot) {
    auto store = KeyValueStore::inMemory();
    store->setInt("b", 2);
    store->setBool("a", true);
    store->flush();
    // Left unflushed on purpose: the listing has to merge this pending key with the two saved
    // ones, which were written out of order.
    store->setString("c", "x");
    auto entries = store->entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].key, "a");
    EXPECT_EQ(entries[1].key, "b");
    EXPECT_EQ(entries[2].key, "c");
}

TEST(KeyValueStore, TheStoreFlushesWhenClosed) {
    TempDir dir;
    {
        auto store = openIn(dir);
        // No flush follows; leaving the block runs the destructor, which the killed child in the
        // fork test never reaches.
        store->setInt("NNNA", 7);
    }
    auto store = openIn(dir);
    EXPECT_EQ(store->getInt("NNNA"), 7);
}

TEST(KeyValueStore, AnotherThreadMayWriteAndFlushWhileTheGameReads) {
    // The host's share callback arrives on its own thread.
    TempDir dir;
    auto store = openIn(dir);
    constexpr int kRounds = 200;
    std::thread host([&] {
        for (int i = 0; i < kRounds; ++i) {
            store->setBool("OEDS", true);
            store->flush();
        }
    });
    for (int i = 0; i < kRounds; ++i) {
        store->setInt("NNNA", i);
        (void)store->getBool("OEDS");
        store->flush();
    }
    // The thread uses the store through a reference, so it must end before the reset destroys it.
    host.join();
    store.reset();
    auto reopened = openIn(dir);
    EXPECT_TRUE(reopened->getBool("OEDS"));
    // Just this thread writes NNNA, so its last value is 199 however the two threads' flushes
    // interleave.
    EXPECT_EQ(reopened->getInt("NNNA"), kRounds - 1);
}

TEST(KeyValueStore, AFolderThatCannotHoldTheFileGivesNoStore) {
    TempDir dir;
    testing::internal::CaptureStderr();
    auto store = KeyValueStore::open(dir / "missing-folder" / "pomerel.db", kOpenTime);
    // The capture ends before the checks, so that their own failure output is not swallowed.
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(store, nullptr);
    EXPECT_NE(said.find("missing-folder"), std::string::npos) << said;
}

}  // namespace
