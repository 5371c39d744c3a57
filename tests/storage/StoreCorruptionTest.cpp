// A saved state that cannot be read is kept for inspection under a new name
// and the game starts afresh, saying so once; a sound or empty file is used
// as it is.
#include "engine/storage/KeyValueStore.h"
#include "StoreTestSupport.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace {

using engine::KeyValueStore;
using storetest::TempDir;

// The parameterized test damages a file in one of several ways, opens a store on it, and checks
// the moved file, the message and the fresh store that takes its place. The time passed to open
// becomes part of the moved file's name, so this constant and kAsideName must change together. The
// remaining tests cover two damaged files that want the same name, and files that must stay where
// they are.
constexpr std::int64_t kOpenTime = 4'102'444'800LL;  // past 2038 on purpose
const std::string kAsideName = "pomerel.db.corrupt-4102444800";

// A real store with enough keys to fill several database pages.
void makeStore(const std::filesystem::path& file) {
    auto store = KeyValueStore::open(file, 0);
    ASSERT_NE(store, nullptr);
    for (int i = 0; i < 400; ++i) {
        // 400 values of 64 bytes are 25,600 bytes before keys and overhead, more than six pages of
        // 4096 bytes, so halving the file or damaging its later pages is sure to hit data.
        store->setString("key" + std::to_string(i), std::string(64, static_cast<char>('a' + i % 26)));
    }
    // The store closes when this function returns. Closing the last connection normally moves the
    // WAL's content into the main file, which is the one the damage functions edit.
    store->flush();
}

using Damage = void (*)(const std::filesystem::path& file);

struct CorruptCase {
    const char* name;
    Damage damage;
};

// The lambdas capture nothing, which lets them convert to the plain function pointer that Damage
// is.
const CorruptCase kCorruptCases[] = {
    {"text file", [](const std::filesystem::path& file) { storetest::writeFile(file, "this is not a database\n"); }},
    {"binary garbage",
     [](const std::filesystem::path& file) {
         std::string bytes;
         // The bytes come from a formula, starting 7, 138, 13, so the garbage is the same on every
         // run and does not begin with SQLite's header.
         for (int i = 0; i < 8192; ++i) bytes.push_back(static_cast<char>((i * 131 + 7) & 0xff));
         storetest::writeFile(file, bytes);
     }},
    {"truncated database",
     [](const std::filesystem::path& file) {
         makeStore(file);
         auto size = std::filesystem::file_size(file);
         // The header survives but describes a database twice as long as the file now is.
         std::filesystem::resize_file(file, size / 2);
     }},
    {"damaged pages",
     [](const std::filesystem::path& file) {
         makeStore(file);
         // One byte in seven changes, at offsets 4096, 4103, 4110 and so on. The length and header
         // stay valid, so the damage shows only once the later pages are read.
         std::string bytes = storetest::readFile(file);
         // Keep the header page, scribble over the tree pages after it.
         for (std::size_t i = 4096; i < bytes.size(); i += 7) bytes[i] = static_cast<char>(0xA5);
         storetest::writeFile(file, bytes);
     }},
    {"another program's database",
     [](const std::filesystem::path& file) {
         storetest::writeFile(file, "");
         auto db = storetest::connect(file);
         // This is a sound SQLite file with a table of the right name but without the key and
         // value columns, so the store has to look at the layout and not just at the file's
         // health.
         storetest::exec(db.get(), "CREATE TABLE entries (name TEXT, size INTEGER)");
         storetest::exec(db.get(), "INSERT INTO entries VALUES ('x', 1)");
     }},
};

class StoreCorruption : public testing::TestWithParam<CorruptCase> {};

TEST_P(StoreCorruption, TheFileIsMovedAsideAndAFreshStoreStarts) {
    TempDir dir;
    const auto file = dir / "pomerel.db";
    GetParam().damage(file);
    // Read before the open, which moves the file away and puts a fresh one at the same path.
    std::string damaged = storetest::readFile(file);

    testing::internal::CaptureStderr();
    auto store = KeyValueStore::open(file, kOpenTime);
    std::string said = testing::internal::GetCapturedStderr();

    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->entries().empty());
    const auto aside = dir / kAsideName;
    ASSERT_TRUE(std::filesystem::exists(aside));
    EXPECT_TRUE(storetest::readFile(aside) == damaged) << "the damaged file is kept byte for byte";
    // One sentence naming both paths.
    EXPECT_NE(said.find(file.string() + " "), std::string::npos) << said;
    EXPECT_NE(said.find(aside.string()), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;

    // The fresh store works and lasts.
    store->setInt("O7ES", 1);
    store->flush();
    store.reset();
    // Had the fresh store been written badly, this open would move it aside as well and the key
    // would read as 0.
    auto reopened = KeyValueStore::open(file, kOpenTime);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->getInt("O7ES"), 1);
}

// gtest accepts only letters, digits and underscores here, so "another program's database" becomes
// another_program_s_database. The cast matters because isalnum is undefined for negative char
// values.
std::string caseName(const testing::TestParamInfo<CorruptCase>& param) {
    std::string name;
    for (char c : std::string(param.param.name)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Files, StoreCorruption, testing::ValuesIn(kCorruptCases), caseName);

TEST(StoreCorruptionNames, ASecondDamageInTheSameSecondDoesNotOverwriteTheFirst) {
    TempDir dir;
    const auto file = dir / "pomerel.db";
    for (int round = 0; round < 2; ++round) {
        storetest::writeFile(file, "garbage " + std::to_string(round));
        testing::internal::CaptureStderr();
        // Both rounds pass the same time and so ask for the same name; the second file has to get
        // ".2" added. The store closes at the end of the round, before the next one overwrites its
        // file.
        auto store = KeyValueStore::open(file, kOpenTime);
        // The text is not needed, but the capture must be ended because gtest allows one at a
        // time.
        testing::internal::GetCapturedStderr();
        ASSERT_NE(store, nullptr);
    }
    EXPECT_EQ(storetest::readFile(dir / kAsideName), "garbage 0");
    EXPECT_EQ(storetest::readFile(dir / (kAsideName + ".2")), "garbage 1");
}

TEST(StoreCorruptionNames, AnEmptyFileIsAnEmptyStoreAndStaysWhereItIs) {
    TempDir dir;
    const auto file = dir / "pomerel.db";
    // SQLite takes a zero-length file as a valid empty database, so there is nothing to rescue and
    // nothing to report.
    storetest::writeFile(file, "");
    testing::internal::CaptureStderr();
    auto store = KeyValueStore::open(file, kOpenTime);
    std::string said = testing::internal::GetCapturedStderr();
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->entries().empty());
    EXPECT_EQ(said, "");
    for (const auto& name : storetest::listNames(dir.path())) EXPECT_EQ(name.find("corrupt"), std::string::npos) << name;
}

TEST(StoreCorruptionNames, ASoundStoreIsNeverMovedAside) {
    TempDir dir;
    const auto file = dir / "pomerel.db";
    makeStore(file);
    testing::internal::CaptureStderr();
    auto store = KeyValueStore::open(file, kOpenTime);
    std::string said = testing::internal::GetCapturedStderr();
    ASSERT_NE(store, nullptr);
    // An empty stderr alone would not show that the data was used; the full count rules out a
    // silent fresh start.
    EXPECT_EQ(store->entries().size(), 400u);
    EXPECT_EQ(said, "");
}

}  // namespace
