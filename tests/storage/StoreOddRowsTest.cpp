// Rows and tables the game did not write in its own form. A row of a kind
// the game does not know, or a key stored as a BLOB, is repaired in place
// from what it holds (one row per key, the progress kept); a row that holds
// nothing to repair from, or an "entries" table of another shape, sets the
// file aside untouched. Never is such a row read as absent and overwritten.
// Each case is a small SQL fixture in tests/fixtures/saves/.
#include "engine/storage/KeyValueStore.h"
#include "StoreTestSupport.h"

#include <filesystem>
#include <string>

namespace {

using engine::KeyValueStore;
using engine::StoredValue;
using storetest::TempDir;

constexpr std::int64_t kOpenTime = 1'800'000'000;
const std::string kAsideName = "pomerel.db.corrupt-1800000000";
// The mark the fixtures' files carry: the game's.
constexpr std::int64_t kOurId = 0x506F6D72;

// A store file built from the fixture `name`.
std::filesystem::path storeFrom(const TempDir& dir, const std::string& name) {
    const std::filesystem::path file = dir / "pomerel.db";
    const std::string sql = storetest::readFile(std::filesystem::path(POMEREL_TEST_FIXTURES) / "saves" / name);
    EXPECT_FALSE(sql.empty()) << name;
    storetest::writeFile(file, "");
    auto db = storetest::connect(file);
    storetest::exec(db.get(), sql);
    return file;
}

struct RepairCase {
    const char* fixture;
    StoredValue form;  // what "O7ES" reads as after the repair
    int kind;          // the kind its row holds on disk afterwards
};

const RepairCase kRepairs[] = {
    {"form9-kind7.sql", std::int64_t{9}, 1},
    {"form9-kind4-text.sql", std::string("9"), 3},
    {"form9-kind-minus1-real.sql", 9.0, 2},
    {"form-int-kind-as-text.sql", std::string("9"), 3},
    {"blob-key.sql", std::int64_t{9}, 1},
    {"blob-key-beside-text.sql", std::int64_t{5}, 1},
};

class OddRow : public testing::TestWithParam<RepairCase> {};

TEST_P(OddRow, IsRepairedInPlaceFromWhatItHolds) {
    const RepairCase& c = GetParam();
    TempDir dir;
    const auto file = storeFrom(dir, c.fixture);
    testing::internal::CaptureStderr();
    auto store = KeyValueStore::open(file, kOpenTime, kOurId);
    const std::string said = testing::internal::GetCapturedStderr();
    ASSERT_NE(store, nullptr) << said;
    EXPECT_EQ(store->get("O7ES"), std::optional<StoredValue>(c.form)) << said;
    EXPECT_TRUE(store->getBool("N789"));
    EXPECT_NE(said.find("rewritten in place"), std::string::npos) << said;
    EXPECT_FALSE(std::filesystem::exists(dir / kAsideName));
    store.reset();

    // On disk: one text row per key, in the game's form, and nothing more.
    auto db = storetest::connect(file);
    EXPECT_EQ(storetest::queryInt(db.get(), "SELECT count(*) FROM entries WHERE typeof(key) <> 'text'"), 0);
    EXPECT_EQ(storetest::queryInt(db.get(), "SELECT count(*) FROM entries WHERE CAST(key AS TEXT) = 'O7ES'"), 1);
    EXPECT_EQ(storetest::queryInt(db.get(), "SELECT kind FROM entries WHERE key = 'O7ES'"), c.kind);
    db.reset();

    // Sound now: the next start finds nothing to repair, and a write is the
    // one row the next start reads.
    testing::internal::CaptureStderr();
    store = KeyValueStore::open(file, kOpenTime, kOurId);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_NE(store, nullptr);
    store->setInt("O7ES", 10);
    store->flush();
    store.reset();
    store = KeyValueStore::open(file, kOpenTime, kOurId);
    EXPECT_EQ(store->getInt("O7ES"), 10);
}

struct AsideCase {
    const char* fixture;
    const char* says;
};

const AsideCase kSetAside[] = {
    {"unknown-kind-no-value.sql", "\"O7ES\" cannot be read"},
    {"int-kind-blob-value.sql", "\"O7ES\" cannot be read"},
    {"entries-without-primary-key.sql", "column \"key\""},
    {"entries-with-rowid.sql", "sqlite_autoindex_entries"},
    {"entries-extra-column.sql", "extra column \"note\""},
    {"entries-other-key.sql", "column \"key\""},
    {"marked-without-primary-key.sql", "column \"key\""},
    {"odd-row-then-unreadable.sql", "\"O7ES\" cannot be read"},
};

class UnrepairableFile : public testing::TestWithParam<AsideCase> {};

TEST_P(UnrepairableFile, IsSetAsideByteForByteAndAFreshStoreStarts) {
    const AsideCase& c = GetParam();
    TempDir dir;
    const auto file = storeFrom(dir, c.fixture);
    const std::string before = storetest::readFile(file);
    testing::internal::CaptureStderr();
    auto store = KeyValueStore::open(file, kOpenTime, kOurId);
    const std::string said = testing::internal::GetCapturedStderr();
    ASSERT_NE(store, nullptr) << said;
    EXPECT_TRUE(store->entries().empty());
    EXPECT_NE(said.find(c.says), std::string::npos) << said;
    EXPECT_NE(said.find(kAsideName), std::string::npos) << said;
    EXPECT_EQ(storetest::readFile(dir / kAsideName), before) << "set aside untouched";
}

template <class Case>
std::string fixtureName(const testing::TestParamInfo<Case>& param) {
    std::string name;
    for (const char* c = param.param.fixture; *c && *c != '.'; ++c) {
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Fixtures, OddRow, testing::ValuesIn(kRepairs), fixtureName<RepairCase>);
INSTANTIATE_TEST_SUITE_P(Fixtures, UnrepairableFile, testing::ValuesIn(kSetAside), fixtureName<AsideCase>);

}  // namespace
