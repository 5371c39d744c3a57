// Values outside their key's type or range are repaired before anything reads
// the store, one log line each: the game never runs on a form of 2147483648,
// experience that is no number or a time past any plausible year.
#include "save/SaveRepair.h"
#include "support/ShellFixture.h"
#include "scenes/TitleScene.h"

#include "engine/storage/StoredValueReading.h"

#include <cmath>
#include <limits>

namespace {

using shelltest::ShellTest;

constexpr std::int64_t kMaxInt64 = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMaxInt32 = std::numeric_limits<std::int32_t>::max();

struct RepairCase {
    const char* name;
    const char* key;
    engine::StoredValue stored;
    engine::StoredValue repaired;  // the text kPlausibleTime: any time within the plausible range
};

const std::string kPlausibleTime = "a plausible time";

const RepairCase kRepairs[] = {
    {"form past the int range", "O7ES", std::int64_t{2147483648}, std::int64_t{12}},
    {"form 0", "O7ES", std::int64_t{0}, std::int64_t{1}},
    {"form -1", "O7ES", std::int64_t{-1}, std::int64_t{1}},
    {"form 13", "O7ES", std::int64_t{13}, std::int64_t{12}},
    {"form as text", "O7ES", std::string("9"), std::int64_t{9}},
    {"form as a word", "O7ES", std::string("nine"), std::int64_t{1}},
    {"experience NaN", "OUIK", std::numeric_limits<double>::quiet_NaN(), 0.0},
    {"experience -1e308", "OUIK", -1e308, 0.0},
    {"experience negative", "OUIK", -1.0, 0.0},
    {"counter at the end of 64 bits", "NNNA", kMaxInt64, kMaxInt32},
    {"bonus start at the end of 64 bits", "O344", kMaxInt64, kPlausibleTime},
    {"charge before 1970", "QXCF1", std::int64_t{-5}, std::int64_t{0}},
    {"marker as int", "N789", std::int64_t{1}, true},
    {"marker as text", "N789", std::string("true"), true},
};

class SaveRepairTest : public ShellTest, public testing::WithParamInterface<RepairCase> {};

TEST_P(SaveRepairTest, RepairsTheValueWithOneLine) {
    const RepairCase& c = GetParam();
    std::visit([&](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, bool>) store().setBool(c.key, v);
        if constexpr (std::is_same_v<T, std::int64_t>) store().setInt(c.key, v);
        if constexpr (std::is_same_v<T, double>) store().setFloat(c.key, static_cast<float>(v));
        if constexpr (std::is_same_v<T, std::string>) store().setString(c.key, v);
    }, c.stored);
    testing::internal::CaptureStderr();
    EXPECT_EQ(SaveRepair::repairStoredValues(), 1);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find(std::string("saved state: ") + c.key + " held"), std::string::npos) << said;
    EXPECT_EQ(said.find('\n'), said.rfind('\n')) << "one line:\n" << said;

    const std::optional<engine::StoredValue> now = store().get(c.key);
    ASSERT_TRUE(now.has_value());
    if (!std::holds_alternative<std::string>(c.repaired)) {
        EXPECT_EQ(now->index(), c.repaired.index()) << "stored with the key's own type";
        EXPECT_TRUE(*now == c.repaired) << engine::readAsText(*now);
    } else {
        // A time: within a plausible range, far from overflowing sums.
        ASSERT_TRUE(std::holds_alternative<std::int64_t>(*now));
        EXPECT_LE(std::get<std::int64_t>(*now), (engine::kLatestSettableTime + std::chrono::days{7}).seconds());
    }

    // Repaired once: a second look finds nothing more to do.
    testing::internal::CaptureStderr();
    EXPECT_EQ(SaveRepair::repairStoredValues(), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

std::string repairName(const testing::TestParamInfo<RepairCase>& param) {
    std::string name;
    for (char ch : std::string(param.param.name)) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Values, SaveRepairTest, testing::ValuesIn(kRepairs), repairName);

TEST_F(ShellTest, ASoundStoreAndUnknownKeysAreLeftAlone) {
    ASSERT_NE(TitleScene::create(), nullptr);
    store().setInt("O7ES", 7);
    store().setFloat("OUIK", 33.5f);
    store().setBool("OTYR_13", true);  // not a key of the game
    store().setString("ZZZZ", "kept");
    store().flush();
    const auto before = store().entries();
    testing::internal::CaptureStderr();
    EXPECT_EQ(SaveRepair::repairStoredValues(), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    const auto after = store().entries();
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) EXPECT_TRUE(after[i].value == before[i].value) << after[i].key;
}

TEST_F(ShellTest, TheTitleRepairsTheStoreBeforeTheGameReadsIt) {
    store().setBool("N789", true);
    store().setInt("O7ES", 2147483648);
    store().setFloat("OUIK", std::numeric_limits<float>::quiet_NaN());
    store().flush();
    testing::internal::CaptureStderr();
    ASSERT_NE(TitleScene::create(), nullptr);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(store().getInt("O7ES"), 12);
    EXPECT_EQ(store().getFloat("OUIK"), 0.0f);
}

}  // namespace
