// The saved-state table: the first-run step writes exactly its first-run
// values, the game reads every key it writes (and writes every key it reads),
// no key is spelled outside the table, and stored values are found and held
// to their entry's type and range.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <set>
#include <sstream>
#include <variant>

#include "save/SaveKeys.h"
#include "support/GameSources.h"
#include "support/ShellFixture.h"
#include "scenes/TitleScene.h"

namespace {

namespace fs = std::filesystem;
using shelltest::ShellTest;
using Entry = SaveKeys::Entry;

// Every stored key of an entry: the key itself, or each family member.
std::vector<std::pair<int, std::string>> membersOf(const Entry& entry) {
    // The number 0 is only a placeholder here; writtenOnFirstRun ignores it for an entry that is
    // no family.
    if (!entry.numbered) return {{0, entry.key}};
    std::vector<std::pair<int, std::string>> members;
    // Both ends belong to the family: a span of 1 to 12 gives twelve keys.
    for (int n = entry.first; n <= entry.last; ++n) members.emplace_back(n, entry.keyOf(n));
    return members;
}

// A family may be written in part. Its first-run span can be narrower than the family: of the keys
// OTYR_1 to OTYR_12 the first run writes only OTYR_1.
bool writtenOnFirstRun(const Entry& entry, int number) {
    if (!entry.firstRun.written) return false;
    return !entry.numbered || (number >= entry.firstRun.first && number <= entry.firstRun.last);
}

// The table keeps one number for every type but text, so the value is built in the type the store
// should hold. Comparing variants compares their types too: an integer 1 is not equal to a float
// 1.0, and the first-run test would fail on the wrong one.
engine::StoredValue firstRunValue(const Entry& entry) {
    switch (entry.type) {
        case SaveKeys::Type::boolean:
            return entry.firstRun.number != 0;
        case SaveKeys::Type::integer:
        case SaveKeys::Type::time:
            return static_cast<std::int64_t>(entry.firstRun.number);
        case SaveKeys::Type::real:
            return entry.firstRun.number;
        case SaveKeys::Type::text:
            return std::string(entry.firstRun.text);
    }
    // Reached only by a type that has no case above.
    return false;
}

TEST_F(ShellTest, FirstRunWritesExactlyTheTablesFirstRunValues) {
    ASSERT_NE(TitleScene::create(), nullptr);
    // One snapshot serves both the lookups and the count below.
    const auto entries = store().entries();
    std::size_t expected = 0;
    for (const Entry& entry : SaveKeys::table()) {
        for (const auto& [number, key] : membersOf(entry)) {
            // Members outside the first-run span are tested for absence, so a step that fills a
            // whole family is caught as well.
            if (!writtenOnFirstRun(entry, number)) {
                EXPECT_FALSE(store().contains(key)) << key << " is not a first-run key";
                continue;
            }
            ++expected;
            ASSERT_TRUE(store().contains(key)) << key;
            const auto stored = std::find_if(entries.begin(), entries.end(),
                                             [&](const engine::StoredEntry& e) { return e.key == key; });
            ASSERT_NE(stored, entries.end()) << key;
            EXPECT_TRUE(SaveKeys::accepts(entry, stored->value)) << key << " is outside its own range";
            EXPECT_EQ(stored->value, firstRunValue(entry)) << key;
        }
    }
    // Each expected key was found above, so an equal count means that nothing else was stored. If
    // it differs, the next loop names any stored key the table does not know.
    EXPECT_EQ(entries.size(), expected);
    for (const auto& stored : entries) EXPECT_NE(SaveKeys::find(stored.key), nullptr) << stored.key;
}

TEST_F(ShellTest, HandlesReadTheTypesDefaultWhileAbsent) {
    EXPECT_FALSE(SaveKeys::lastBonusStart().isStored());
    EXPECT_EQ(SaveKeys::lastBonusStart().get(), engine::UnixTime{});
    EXPECT_EQ(SaveKeys::experience().get(), 0.0f);
    EXPECT_FALSE(SaveKeys::formReached(3).get());
    EXPECT_EQ(SaveKeys::serverCheckVersion().get(), "");

    SaveKeys::chargeTime(2).set(engine::UnixTime{1234});
    SaveKeys::flush();
    // Read back by its raw key, which ties the handle's number to the suffix on disk. This family
    // counts from 0, while the forms count from 1.
    EXPECT_EQ(store().getInt("QXCF2"), 1234);
    EXPECT_EQ(SaveKeys::formReached(3).key(), "OTYR_3");
    EXPECT_EQ(SaveKeys::chargeTime(0).key(), "QXCF0");
}

TEST(SaveKeysTable, KeysAreUniqueAndEveryMemberFindsItsOwnEntry) {
    std::set<std::string> keys;
    // handleUses tells handles apart by accessor name alone, so two entries sharing one would have
    // their reads and writes mixed up. An entry may also have none.
    std::set<std::string> accessors;
    for (const Entry& entry : SaveKeys::table()) {
        for (const auto& [number, key] : membersOf(entry)) {
            EXPECT_TRUE(keys.insert(key).second) << key << " twice";
            // Compares addresses, not contents: find must return the entry inside the table
            // itself, and a family member must lead to its own family.
            EXPECT_EQ(SaveKeys::find(key), &entry) << key;
        }
        if (entry.accessor) {
            EXPECT_TRUE(accessors.insert(entry.accessor).second) << entry.accessor;
        }
        if (entry.firstRun.written) {
            EXPECT_TRUE(SaveKeys::accepts(entry, firstRunValue(entry))) << entry.key;
        }
        EXPECT_NE(std::string(entry.meaning), "") << entry.key;
    }
}

TEST(SaveKeysTable, FindNamesOnlyKeysTheGameKnows) {
    // A member is its prefix and a number in the span, written in one way only. OTYR_01 is
    // refused, or one form would have two keys; the bare prefix, text after the number and a digit
    // after an unnumbered key such as O7ES1 are refused too.
    const struct {
        const char* stored;
        const char* entry;  // null: unknown
    } cases[] = {
        {"O7ES", "O7ES"},    {"OTYR_1", "OTYR_"},  {"OTYR_12", "OTYR_"}, {"OTYR_13", nullptr},
        {"OTYR_0", nullptr}, {"OTYR_01", nullptr}, {"OTYR_", nullptr},   {"OTYR_1x", nullptr},
        {"QXCF0", "QXCF"},   {"QXCF3", nullptr},   {"OEASR_9", nullptr}, {"OEASR_10", "OEASR_"},
        {"S34K5", "S34K"},   {"O7ES1", nullptr},   {"", nullptr},        {"ZZZZ", nullptr},
    };
    for (const auto& c : cases) {
        const Entry* found = SaveKeys::find(c.stored);
        if (!c.entry) {
            EXPECT_EQ(found, nullptr) << c.stored;
        } else {
            ASSERT_NE(found, nullptr) << c.stored;
            EXPECT_STREQ(found->key, c.entry) << c.stored;
        }
    }
}

TEST(SaveKeysTable, AcceptsAndClampHoldValuesToTypeAndRange) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A number out of range goes to the nearer end, so form 13 becomes 12 and form 0 becomes 1. A
    // value of another type is not converted: the text "5" gives form 1, not 5, and an integer 3
    // gives 0.0 where a float belongs. NaN needs its own row because it compares false with both
    // ends of a range.
    const struct {
        const char* key;
        engine::StoredValue value;
        bool accepted;
        engine::StoredValue clamped;
    } cases[] = {
        {"O7ES", std::int64_t{5}, true, std::int64_t{5}},
        {"O7ES", std::int64_t{0}, false, std::int64_t{1}},
        {"O7ES", std::int64_t{13}, false, std::int64_t{12}},
        {"O7ES", std::string("5"), false, std::int64_t{1}},
        {"OUIK", 12.5, true, 12.5},
        {"OUIK", -3.0, false, 0.0},
        {"OUIK", nan, false, 0.0},
        {"OUIK", std::int64_t{3}, false, 0.0},
        {"OXAS", std::int64_t{-1}, false, std::int64_t{0}},
        {"OTYR_4", true, true, true},
        {"OTYR_4", std::int64_t{1}, false, false},
        {"SVV6I", std::string("1.0"), true, std::string("1.0")},
        {"QXCF1", std::int64_t{1797986756}, true, std::int64_t{1797986756}},
        {"QXCF1", std::int64_t{-5}, false, std::int64_t{0}},
    };
    for (const auto& c : cases) {
        const Entry* entry = SaveKeys::find(c.key);
        ASSERT_NE(entry, nullptr) << c.key;
        EXPECT_EQ(SaveKeys::accepts(*entry, c.value), c.accepted) << c.key;
        EXPECT_EQ(SaveKeys::clamp(*entry, c.value), c.clamped) << c.key;
        // Whatever goes in, the clamped value must itself be acceptable, so a caller can use it
        // without a second check.
        EXPECT_TRUE(SaveKeys::accepts(*entry, SaveKeys::clamp(*entry, c.value))) << c.key;
    }
}

// ---- the game's sources ----

std::map<fs::path, std::string> gameSources() { return testsupport::sourcesUnder({"Classes"}); }

// Both stay false for a handle that the sources never use.
struct Uses {
    bool read = false;
    bool written = false;
};

// Every `SaveKeys::name(...).get(`, `.isStored(` (reads), `.set(` and
// `.with(` (writes) in the sources.
std::map<std::string, Uses> handleUses() {
    std::map<std::string, Uses> uses;
    const std::string marker = "SaveKeys::";
    for (const auto& [path, text] : gameSources()) {
        // Searching on from at + 1 finds several handles in one statement, even one inside
        // another's argument.
        for (std::size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + 1)) {
            std::size_t i = at + marker.size();
            std::size_t nameEnd = i;
            while (nameEnd < text.size() &&
                   (std::isalnum(static_cast<unsigned char>(text[nameEnd])) || text[nameEnd] == '_'))
                ++nameEnd;
            // Skips names that are not calls, such as the types in SaveKeys.
            if (nameEnd >= text.size() || text[nameEnd] != '(') continue;
            // Finds the parenthesis that closes the call, so an argument may hold calls of its
            // own: in name(f(x)).get( the depth runs 1, 2, 1, 0 and the search stops at the second
            // closing one.
            int depth = 0;
            std::size_t close = nameEnd;
            for (; close < text.size(); ++close) {
                if (text[close] == '(') ++depth;
                if (text[close] == ')' && --depth == 0) break;
            }
            // Ten characters are just enough for ".isStored(", the longest of the four. Only a
            // call written directly after the parenthesis counts; SaveKeys::flush() matches none
            // and adds no use.
            const std::string after = text.substr(close + 1, 10);
            const std::string name = text.substr(i, nameEnd - i);
            if (after.rfind(".get(", 0) == 0 || after.rfind(".isStored(", 0) == 0) uses[name].read = true;
            if (after.rfind(".set(", 0) == 0 || after.rfind(".with(", 0) == 0) uses[name].written = true;
        }
    }
    return uses;
}

TEST(SaveKeysSources, EveryKeyWrittenIsReadAndEveryKeyReadIsWritten) {
    const auto uses = handleUses();
    for (const Entry& entry : SaveKeys::table()) {
        Uses use;
        if (entry.accessor && uses.count(entry.accessor)) use = uses.at(entry.accessor);
        // The first-run step writes from the table and not through a named handle, so the scan
        // cannot see it and the table's own flag has to count as a write.
        const bool written = use.written || entry.firstRun.written;
        const std::string name =
            std::string(entry.key) + (entry.accessor ? std::string(" (") + entry.accessor + ")" : "");
        switch (entry.use) {
            case SaveKeys::Use::readAndWritten:
                EXPECT_TRUE(use.read) << name << " is written but nothing reads it: a dead key";
                EXPECT_TRUE(written) << name << " is read but nothing writes it";
                break;
            // A key marked as never read still needs a writer. Once a read appears this case
            // fails, which keeps the mark in the table true.
            case SaveKeys::Use::neverRead:
                EXPECT_FALSE(use.read) << name << " is read now: mark it readAndWritten";
                EXPECT_TRUE(written) << name;
                break;
        }
    }
}

TEST(SaveKeysSources, NoKeyIsSpelledOutsideTheTable) {
    for (const auto& [path, text] : gameSources()) {
        if (path.filename() == "SaveKeys.h") continue;  // the table
        for (const Entry& entry : SaveKeys::table()) {
            // The search has the opening quote but no closing one, so the prefix "OTYR_ also
            // catches a member spelled out, such as "OTYR_3".
            EXPECT_EQ(text.find(std::string("\"") + entry.key), std::string::npos)
                << path.filename() << " spells " << entry.key << ": use its SaveKeys handle";
        }
    }
}

}  // namespace
