// Values outside their key's type or range are repaired before anything reads
// the store, one log line each: the game never runs on a form of 2147483648,
// experience that is no number or a time past any plausible year. A store
// past its first run that has lost a key it may not lack gets it back.
#include "save/SaveRepair.h"
#include "support/ShellFixture.h"
#include "scenes/TitleScene.h"
#include "save/SaveKeys.h"

#include "engine/storage/StoredValueReading.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using shelltest::ShellTest;

// Stored times and counters are 64-bit, so this is the largest value an integer key can hold; a
// further addition to it would overflow.
constexpr std::int64_t kMaxInt64 = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMaxInt32 = std::numeric_limits<std::int32_t>::max();

// One damaged value and what the repair must leave in its place. The alternative held by
// `repaired` matters as much as its value, because the test compares the two variant indexes as
// well.
struct RepairCase {
    const char* name;
    const char* key;
    engine::StoredValue stored;
    engine::StoredValue repaired;  // the text kPlausibleTime: any time within the plausible range
};

// A marker, not a value to compare with. No row expects a repaired text, so a string in `repaired`
// can stand for the time check. It must be defined above kRepairs, which copies it during
// initialization in the same file.
const std::string kPlausibleTime = "a plausible time";

// Numbers out of range go to the nearest bound: 13 and 2147483648 become 12, 0 and -1 become 1.
// Text that reads as a number keeps its meaning ("9" becomes 9), while "nine" falls back to 1. An
// experience that is NaN or negative becomes 0.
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

// The damaged value is written straight to the store by its raw key, so a key can be given a value
// of another type, such as text for the form.
TEST_P(SaveRepairTest, RepairsTheValueWithOneLine) {
    const RepairCase& c = GetParam();
    // The setter is picked by the type the variant holds, so an int64 goes through setInt and a
    // text through setString. The `if constexpr` tests drop the branches for other types, whose
    // setter calls need not compile for this one.
    std::visit([&](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, bool>) store().setBool(c.key, v);
        if constexpr (std::is_same_v<T, std::int64_t>) store().setInt(c.key, v);
        if constexpr (std::is_same_v<T, double>) store().setFloat(c.key, static_cast<float>(v));
        if constexpr (std::is_same_v<T, std::string>) store().setString(c.key, v);
    }, c.stored);
    testing::internal::CaptureStderr();
    // The result is the number of values repaired, so 1 also shows that nothing else in the
    // fixture's store was touched.
    EXPECT_EQ(SaveRepair::repairStoredValues(), 1);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find(std::string("saved state: ") + c.key + " held"), std::string::npos) << said;
    // The first and last line break are the same one, so the message cannot have spread over two
    // lines.
    EXPECT_EQ(said.find('\n'), said.rfind('\n')) << "one line:\n" << said;

    // The key must still be stored afterwards: a repair replaces the value and does not drop the
    // key.
    const std::optional<engine::StoredValue> now = store().get(c.key);
    ASSERT_TRUE(now.has_value());
    if (!std::holds_alternative<std::string>(c.repaired)) {
        // Checked apart from the value so that a failure tells a wrong type from a wrong number:
        // int64 1 for the marker must come back as bool true.
        EXPECT_EQ(now->index(), c.repaired.index()) << "stored with the key's own type";
        EXPECT_TRUE(*now == c.repaired) << engine::readAsText(*now);
    } else {
        // A time: within a plausible range, far from overflowing sums.
        ASSERT_TRUE(std::holds_alternative<std::int64_t>(*now));
        EXPECT_LE(std::get<std::int64_t>(*now), (engine::kLatestSettableTime + std::chrono::days{7}).seconds());
    }

    // Repaired once: a second look finds nothing more to do.
    testing::internal::CaptureStderr();
    // The repaired value must itself pass the check. If a bound were outside the accepted range,
    // each start would repair and log again.
    EXPECT_EQ(SaveRepair::repairStoredValues(), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// GoogleTest accepts only letters, digits and underscores in these names, and they must be unique:
// "form -1" becomes "form__1" and "form 13" becomes "form_13". The cast keeps isalnum defined for
// negative chars.
std::string repairName(const testing::TestParamInfo<RepairCase>& param) {
    std::string name;
    for (char ch : std::string(param.param.name)) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Values, SaveRepairTest, testing::ValuesIn(kRepairs), repairName);

TEST_F(ShellTest, ASoundStoreAndUnknownKeysAreLeftAlone) {
    // The title is created first so that whatever it writes at start is in the store before the
    // snapshot is taken.
    ASSERT_NE(TitleScene::create(), nullptr);
    SaveKeys::form().set(7);
    SaveKeys::experience().set(33.5f);
    store().setBool("OTYR_13", true);  // not a key of the game
    store().setString("ZZZZ", "kept");
    store().flush();
    const auto before = store().entries();
    testing::internal::CaptureStderr();
    EXPECT_EQ(SaveRepair::repairStoredValues(), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    const auto after = store().entries();
    // The sizes must match before the loop, which indexes `before` with positions from `after`.
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) EXPECT_TRUE(after[i].value == before[i].value) << after[i].key;
}

// Nothing here calls the repair directly: creating the title has to do it. The form is written by
// its raw key as 2147483648, one more than a 32-bit int can hold.
TEST_F(ShellTest, TheTitleRepairsTheStoreBeforeTheGameReadsIt) {
    SaveKeys::firstRunDone().set(true);
    store().setInt(SaveKeys::form().key(), 2147483648);
    SaveKeys::experience().set(std::numeric_limits<float>::quiet_NaN());
    store().flush();
    testing::internal::CaptureStderr();
    ASSERT_NE(TitleScene::create(), nullptr);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(SaveKeys::form().get(), 12);
    EXPECT_EQ(SaveKeys::experience().get(), 0.0f);
}

// Every key the first-run step writes, each by its stored key.
struct FirstRunKey {
    std::string key;
    // Points into the table rather than copying, so it is valid as long as the table's entries
    // are.
    const SaveKeys::Entry* entry;
};

// Flattens the table into single stored keys. A numbered entry gives one key for each number from
// first to last, both included, so a range of 1 to 3 would give three.
std::vector<FirstRunKey> firstRunKeys() {
    std::vector<FirstRunKey> keys;
    for (const SaveKeys::Entry& entry : SaveKeys::table()) {
        if (!entry.firstRun.written) continue;
        if (!entry.numbered) keys.push_back({entry.key, &entry});
        // `entry.numbered` sits in the loop condition, so a plain entry, already added above,
        // skips the loop.
        for (int n = entry.firstRun.first; entry.numbered && n <= entry.firstRun.last; ++n)
            keys.push_back({entry.keyOf(n), &entry});
    }
    return keys;
}

// What the game reads for `key` through its handle's type.
engine::StoredValue readBack(const engine::KeyValueStore& store, const FirstRunKey& key) {
    // An absent key yields the getter's default here, which is how a key can read correctly
    // without being stored. Times are read as integers, and a float is widened because StoredValue
    // holds doubles.
    switch (key.entry->type) {
        case SaveKeys::Type::boolean:
            return store.getBool(key.key);
        case SaveKeys::Type::integer:
        case SaveKeys::Type::time:
            return store.getInt(key.key);
        case SaveKeys::Type::real:
            return static_cast<double>(store.getFloat(key.key));
        case SaveKeys::Type::text:
            return store.getString(key.key);
    }
    return false;
}

// Drops one first-run key at a time from an otherwise complete store, lets the title start, and
// checks what the game would then read.
TEST_F(ShellTest, AStorePastItsFirstRunThatLostAnyFirstRunKeyReadsItsFirstRunValue) {
    const std::vector<FirstRunKey> keys = firstRunKeys();
    ASSERT_FALSE(keys.empty());
    std::vector<std::string> restored;
    for (const FirstRunKey& lost : keys) {
        if (lost.key == SaveKeys::firstRunDone().key()) continue;  // without it the first-run step fills all
        runtime_.reset();  // a fresh store for each loss
        runtime_ = makeRuntime(std::nullopt);
        ASSERT_NE(runtime_, nullptr);
        // Taken after the new runtime is made; a reference from before the reset would belong to
        // the destroyed one.
        engine::KeyValueStore& saved = store();
        for (const FirstRunKey& key : keys)
            if (key.key != lost.key) SaveKeys::write({key.key, SaveKeys::firstRunValue(*key.entry)});
        saved.flush();

        testing::internal::CaptureStderr();
        ASSERT_NE(TitleScene::create(), nullptr);
        const std::string said = testing::internal::GetCapturedStderr();
        // A lost key may be written back or stay absent. The log line is required just for those
        // written back, which are collected for the final comparison.
        if (saved.contains(lost.key)) {
            restored.push_back(lost.key);
            EXPECT_NE(said.find("saved state: " + lost.key + " was absent"), std::string::npos) << said;
        }
        // The read-back check is limited to keys the game both reads and writes.
        if (lost.entry->use == SaveKeys::Use::readAndWritten) {
            EXPECT_TRUE(readBack(saved, lost) == SaveKeys::firstRunValue(*lost.entry))
                << lost.key << " reads " << engine::readAsText(readBack(saved, lost)) << " after its loss";
        }
    }
    // Only the keys whose absence reads otherwise are written; the rest stay absent.
    EXPECT_EQ(restored, (std::vector<std::string>{SaveKeys::form().key(), SaveKeys::formReached(1).key()}));
}

TEST_F(ShellTest, AStoreWithOnlyTheMarkerGetsTheFirstFormBackOnce) {
    SaveKeys::firstRunDone().set(true);
    SaveKeys::flush();
    testing::internal::CaptureStderr();
    // Two values come back, the form and the mark for form 1 reached. With the marker itself that
    // makes the three entries counted below.
    EXPECT_EQ(SaveRepair::restoreLostFirstRunValues(), 2);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("saved state: " + SaveKeys::form().key() + " was absent; its first-run value 1 is used"),
              std::string::npos)
        << said;
    EXPECT_EQ(SaveKeys::form().get(), 1);
    EXPECT_TRUE(SaveKeys::formReached(1).get());
    EXPECT_EQ(store().entries().size(), 3u);

    testing::internal::CaptureStderr();
    EXPECT_EQ(SaveRepair::restoreLostFirstRunValues(), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(ShellTest, AStoreWithoutTheMarkerIsLeftToTheFirstRunStep) {
    EXPECT_EQ(SaveRepair::restoreLostFirstRunValues(), 0);
    EXPECT_TRUE(store().entries().empty());
    // A marker stored as false counts like an absent one: the store has not finished its first
    // run, so nothing is restored.
    SaveKeys::firstRunDone().set(false);
    EXPECT_EQ(SaveRepair::restoreLostFirstRunValues(), 0);
    EXPECT_FALSE(SaveKeys::form().isStored());
}

}  // namespace
