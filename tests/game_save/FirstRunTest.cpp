// The first-run step of the saved state: a fresh store gets exactly the
// first-run table, a store that has the marker keeps what it holds.
#include "support/ShellFixture.h"
#include "support/TestFiles.h"
#include "scenes/TitleScene.h"
#include "save/SaveKeys.h"

#include <map>
#include <variant>
#include <sqlite3.h>

namespace {

using shelltest::ShellTest;
using Expected = std::map<std::string, engine::StoredValue>;

// The store a first run leaves, spelled out key by key as it lies on disk:
// the one place the raw keys stand, so that a renamed key in the table is
// caught here rather than in the players' saves.
Expected firstRunTable() {
    Expected table = {
        {"N789", true},          {"NHJK", false},          {"P89W", false},           {"OSFX", false},
        {"SK6I", std::int64_t{0}}, {"SVV6I", std::string()}, {"NNNA", std::int64_t{0}}, {"O7ES", std::int64_t{1}},
        {"OTYR_1", true},        {"O67X", std::int64_t{0}}, {"OUIK", 0.0},             {"OEDS", false},
        {"OXAS", std::int64_t{0}}, {"OXXX", false},         {"PNMB", 1.0},             {"QA2W", std::int64_t{0}},
        {"RTYI", std::int64_t{0}},
    };
    for (int n = 1; n <= 12; ++n) table["OR12_" + std::to_string(n)] = false;
    for (int i = 0; i < 3; ++i) table["QXCF" + std::to_string(i)] = std::int64_t{0};
    for (int i = 0; i < 6; ++i) {
        table["R8YU_" + std::to_string(i)] = std::int64_t{0};
        table["S34K" + std::to_string(i)] = std::int64_t{0};
    }
    for (int n = 10; n <= 12; ++n) table["OEASR_" + std::to_string(n)] = false;
    return table;
}

Expected contents(const engine::KeyValueStore& store) {
    Expected found;
    for (const auto& entry : store.entries()) found[entry.key] = entry.value;
    return found;
}

std::string describe(const engine::StoredValue& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, bool>) return v ? "bool true" : "bool false";
            if constexpr (std::is_same_v<T, std::int64_t>) return "int " + std::to_string(v);
            if constexpr (std::is_same_v<T, double>) return "float " + std::to_string(v);
            if constexpr (std::is_same_v<T, std::string>) return "string \"" + v + "\"";
        },
        value);
}

TEST_F(ShellTest, FreshStoreGetsExactlyTheFirstRunTable) {
    auto title = TitleScene::create();
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->isFirstRun());

    const Expected expected = firstRunTable();
    const Expected found = contents(store());
    for (const auto& [key, value] : expected) {
        auto it = found.find(key);
        ASSERT_NE(it, found.end()) << key << " was not written";
        EXPECT_EQ(describe(it->second), describe(value)) << key;
    }
    for (const auto& [key, value] : found) {
        EXPECT_TRUE(expected.count(key)) << key << " = " << describe(value) << " is not a first-run key";
    }
    EXPECT_EQ(found.size(), expected.size());
}

TEST_F(ShellTest, FirstRunLeavesTheLaterKeysAbsent) {
    auto title = TitleScene::create();
    ASSERT_NE(title, nullptr);
    EXPECT_FALSE(SaveKeys::lastBonusStart().isStored());
    EXPECT_FALSE(SaveKeys::reminderScheduled().isStored());
    for (int n = 2; n <= 12; ++n) EXPECT_FALSE(SaveKeys::formReached(n).isStored()) << n;
    // Absent times read 0: the share offer is open at once and every charge is ready.
    EXPECT_EQ(SaveKeys::lastBonusStart().get(), engine::UnixTime{});
}

TEST_F(ShellTest, SecondTitleChangesNoKey) {
    ASSERT_NE(TitleScene::create(), nullptr);
    SaveKeys::form().set(5);
    SaveKeys::experience().set(12.5f);
    store().flush();
    const Expected before = contents(store());

    auto again = TitleScene::create();
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->isFirstRun());
    const Expected after = contents(store());
    ASSERT_EQ(after.size(), before.size());
    for (const auto& [key, value] : before) EXPECT_EQ(describe(after.at(key)), describe(value)) << key;
}

TEST_F(ShellTest, StoreWithOnlyTheMarkerGetsOnlyTheKeysWhoseAbsenceWouldMisread) {
    SaveKeys::firstRunDone().set(true);
    store().flush();
    testing::internal::CaptureStderr();
    auto title = TitleScene::create();
    testing::internal::GetCapturedStderr();
    ASSERT_NE(title, nullptr);
    EXPECT_FALSE(title->isFirstRun());
    // Absent, the form would read 0 and form 1 as never reached.
    EXPECT_EQ(SaveKeys::form().get(), 1);
    EXPECT_TRUE(SaveKeys::formReached(1).get());
    EXPECT_EQ(store().entries().size(), 3u) << "every other key reads its first-run value while absent";
}

// A marker stored with another type than bool, or lost, must never turn a
// store with progress back into a fresh one.
struct MarkerCase {
    const char* name;
    engine::StoredValue marker;  // a string "absent" stands for no marker at all
    bool readsTrue;              // then the store is used unchanged
};

const MarkerCase kMarkerCases[] = {
    {"int 1", std::int64_t{1}, true},
    {"string true", std::string("true"), true},
    {"string 1", std::string("1"), true},
    {"float 1", 1.0, true},
    {"absent", std::string("absent"), false},
    {"bool false", false, false},
    {"int 0", std::int64_t{0}, false},
};

class MarkerTest : public ShellTest, public testing::WithParamInterface<MarkerCase> {};

TEST_P(MarkerTest, AStoreWithProgressKeepsItWhateverItsMarker) {
    const engine::StoredValue& marker = GetParam().marker;
    if (const auto* text = std::get_if<std::string>(&marker); !(text && *text == "absent")) {
        std::visit([&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            // A marker of any type, as a foreign or damaged store may hold it.
            const std::string key = SaveKeys::firstRunDone().key();
            if constexpr (std::is_same_v<T, bool>) store().setBool(key, v);
            if constexpr (std::is_same_v<T, std::int64_t>) store().setInt(key, v);
            if constexpr (std::is_same_v<T, double>) store().setFloat(key, static_cast<float>(v));
            if constexpr (std::is_same_v<T, std::string>) store().setString(key, v);
        }, marker);
    }
    SaveKeys::form().set(9);
    SaveKeys::experience().set(120.0f);
    SaveKeys::formReached(9).set(true);
    SaveKeys::items().set(2);
    store().flush();

    auto title = TitleScene::create();
    ASSERT_NE(title, nullptr);
    EXPECT_FALSE(title->isFirstRun()) << "a store holding a form is no first run";
    EXPECT_EQ(SaveKeys::form().get(), 9);
    EXPECT_FLOAT_EQ(SaveKeys::experience().get(), 120.0f);
    EXPECT_TRUE(SaveKeys::formReached(9).get());
    EXPECT_EQ(SaveKeys::items().get(), 2);
    EXPECT_TRUE(SaveKeys::firstRunDone().get());
    // A marker that reads true leaves absent what reads as its first-run
    // value while absent; otherwise whatever was missing is filled in.
    EXPECT_EQ(SaveKeys::chargeTime(2).isStored(), !GetParam().readsTrue);
    // Either way form 1, where every playthrough starts, counts as reached.
    EXPECT_TRUE(SaveKeys::formReached(1).get());
}

std::string markerName(const testing::TestParamInfo<MarkerCase>& param) {
    std::string name;
    for (char c : std::string(param.param.name)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Markers, MarkerTest, testing::ValuesIn(kMarkerCases), markerName);

// The first run of a game whose saved state is a file in a scratch folder.
class FirstRunOnDisk : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        runtime_.reset();
        runtime_ = makeRuntime(folder.path());
        ASSERT_NE(runtime_, nullptr);
        ASSERT_NE(TitleScene::create(), nullptr);
    }

    shelltest::ScratchFolder folder;
};

TEST_F(FirstRunOnDisk, FirstRunIsFlushedToDisk) {
    // A second connection sees only what was committed.
    auto reader = engine::KeyValueStore::open(folder.path() / GameApp::settings().storeFileName,
                                              shelltest::kClockStart.seconds(), GameApp::settings().storeApplicationId);
    ASSERT_NE(reader, nullptr);
    EXPECT_TRUE(reader->getBool(SaveKeys::firstRunDone().key()));
    EXPECT_EQ(reader->getInt(SaveKeys::form().key()), 1);
    EXPECT_TRUE(reader->getBool(SaveKeys::formReached(1).key()));
    EXPECT_FLOAT_EQ(reader->getFloat(SaveKeys::unusedNumber().key()), 1.0f);
    reader.reset();
    runtime_.reset();
}

TEST_F(FirstRunOnDisk, TheSavedStateCarriesTheGamesMark) {
    runtime_.reset();
    // "Pomr", which tells our files from other programs' SQLite files.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2((folder.path() / "pomerel.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* mark = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA application_id", -1, &mark, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(mark), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int64(mark, 0), 0x506F6D72);
    sqlite3_finalize(mark);
    sqlite3_close(db);
}

}  // namespace
