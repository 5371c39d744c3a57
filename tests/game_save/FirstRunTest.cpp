// The first-run step of the saved state: a fresh store gets exactly the
// first-run table, a store that has the marker is left alone.
#include "support/ShellFixture.h"
#include "support/TestFiles.h"
#include "scenes/TitleScene.h"

#include <map>
#include <variant>
#include <sqlite3.h>

namespace {

using shelltest::ShellTest;
using Expected = std::map<std::string, engine::StoredValue>;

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
    for (const char* key : {"O344", "N12U"}) EXPECT_FALSE(store().contains(key)) << key;
    for (int n = 2; n <= 12; ++n) EXPECT_FALSE(store().contains("OTYR_" + std::to_string(n))) << n;
    // Absent times read 0: the share offer is open at once and every charge is ready.
    EXPECT_EQ(store().getInt("O344"), 0);
}

TEST_F(ShellTest, SecondTitleChangesNoKey) {
    ASSERT_NE(TitleScene::create(), nullptr);
    store().setInt("O7ES", 5);
    store().setFloat("OUIK", 12.5f);
    store().flush();
    const Expected before = contents(store());

    auto again = TitleScene::create();
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->isFirstRun());
    const Expected after = contents(store());
    ASSERT_EQ(after.size(), before.size());
    for (const auto& [key, value] : before) EXPECT_EQ(describe(after.at(key)), describe(value)) << key;
}

TEST_F(ShellTest, StoreWithOnlyTheMarkerIsUsedUnchanged) {
    store().setBool("N789", true);
    store().flush();
    auto title = TitleScene::create();
    ASSERT_NE(title, nullptr);
    EXPECT_FALSE(title->isFirstRun());
    EXPECT_EQ(store().entries().size(), 1u);
    EXPECT_FALSE(store().contains("O7ES"));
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
            if constexpr (std::is_same_v<T, bool>) store().setBool("N789", v);
            if constexpr (std::is_same_v<T, std::int64_t>) store().setInt("N789", v);
            if constexpr (std::is_same_v<T, double>) store().setFloat("N789", static_cast<float>(v));
            if constexpr (std::is_same_v<T, std::string>) store().setString("N789", v);
        }, marker);
    }
    store().setInt("O7ES", 9);
    store().setFloat("OUIK", 120.0f);
    store().setBool("OTYR_9", true);
    store().setInt("OXAS", 2);
    store().flush();

    auto title = TitleScene::create();
    ASSERT_NE(title, nullptr);
    EXPECT_FALSE(title->isFirstRun()) << "a store holding a form is no first run";
    EXPECT_EQ(store().getInt("O7ES"), 9);
    EXPECT_FLOAT_EQ(store().getFloat("OUIK"), 120.0f);
    EXPECT_TRUE(store().getBool("OTYR_9"));
    EXPECT_EQ(store().getInt("OXAS"), 2);
    EXPECT_TRUE(store().getBool("N789"));
    // A marker that reads true leaves the store as it is; otherwise whatever
    // was missing is filled in with its first-run value.
    EXPECT_EQ(store().contains("QXCF2"), !GetParam().readsTrue);
    EXPECT_EQ(store().getBool("OTYR_1"), !GetParam().readsTrue);
}

std::string markerName(const testing::TestParamInfo<MarkerCase>& param) {
    std::string name;
    for (char c : std::string(param.param.name)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Markers, MarkerTest, testing::ValuesIn(kMarkerCases), markerName);

TEST_F(ShellTest, FirstRunIsFlushedToDisk) {
    shelltest::ScratchFolder folder;
    runtime_.reset();
    runtime_ = makeRuntime(folder.path());
    ASSERT_NE(runtime_, nullptr);
    ASSERT_NE(TitleScene::create(), nullptr);

    // A second connection sees only what was committed.
    auto reader = engine::KeyValueStore::open(folder.path() / GameApp::settings().storeFileName, shelltest::kClockStart,
                                              GameApp::settings().storeApplicationId);
    ASSERT_NE(reader, nullptr);
    EXPECT_TRUE(reader->getBool("N789"));
    EXPECT_EQ(reader->getInt("O7ES"), 1);
    EXPECT_TRUE(reader->getBool("OTYR_1"));
    EXPECT_FLOAT_EQ(reader->getFloat("PNMB"), 1.0f);
    reader.reset();
    runtime_.reset();
}

TEST_F(ShellTest, TheSavedStateCarriesTheGamesMark) {
    shelltest::ScratchFolder folder;
    runtime_.reset();
    runtime_ = makeRuntime(folder.path());
    ASSERT_NE(runtime_, nullptr);
    ASSERT_NE(TitleScene::create(), nullptr);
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
