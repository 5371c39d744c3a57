// An imported saved state is taken only when every key is one the game keeps,
// of its type and within its range; anything else is refused as a whole,
// naming the key and what is wrong with it.
#include "save/SaveImport.h"

#include "support/ScratchFiles.h"

#include <gtest/gtest.h>

#include <variant>

namespace {

// The entries come back in key order, not file order: OTYR_3 stands after OUIK in the text but
// before it in the result, so the indices below follow the sorted keys N789, O7ES, OTYR_3, OUIK,
// QXCF2, SVV6I.
TEST(SaveImport, TakesEveryKeyOfAnExportWithItsTypeAndValue) {
    const SaveImport::Result result = SaveImport::read(R"({
        "N789": {"type": "bool", "value": true},
        "O7ES": {"type": "int", "value": 9},
        "OUIK": {"type": "float", "value": 12.5},
        "OTYR_3": {"type": "bool", "value": false},
        "QXCF2": {"type": "int", "value": 1766000000},
        "SVV6I": {"type": "string", "value": "1.2.0"}
    })");
    ASSERT_FALSE(result.error) << *result.error;
    // Stops the test here if an entry is missing, since the lines below index up to 5.
    ASSERT_EQ(result.entries.size(), 6u);
    EXPECT_EQ(result.entries[0].key, "N789");
    // std::get throws when the variant holds another type, so each of these lines checks the
    // stored type along with the value.
    EXPECT_EQ(std::get<bool>(result.entries[0].value), true);
    EXPECT_EQ(std::get<std::int64_t>(result.entries[1].value), 9);
    EXPECT_EQ(result.entries[2].key, "OTYR_3");  // sorted by key, as the store keeps them
    EXPECT_EQ(std::get<double>(result.entries[3].value), 12.5);
    EXPECT_EQ(std::get<std::int64_t>(result.entries[4].value), 1766000000);
    EXPECT_EQ(std::get<std::string>(result.entries[5].value), "1.2.0");
}

std::string fixture(const std::string& name) {
    return testsupport::readFile(std::filesystem::path(POMEREL_TEST_FIXTURES) / "imports" / name);
}

// An empty or partial file would replace a whole save with a first run.
TEST(SaveImport, RefusesAFileWithoutTheKeysEverySaveHolds) {
    // The comma after the key in the last two rows matters: a message naming both keys has " and"
    // there, so it could not pass for one that names a single missing key.
    const struct {
        const char* fixture;
        const char* says;
    } cases[] = {
        {"empty.json", "lacks \"N789\" and \"O7ES\""},
        {"form-only.json", "lacks \"N789\","},
        {"marker-only.json", "lacks \"O7ES\","},
    };
    for (const auto& c : cases) {
        const std::string text = fixture(c.fixture);
        // An empty text would be refused as "not JSON", which is another rule than the one tested
        // here.
        ASSERT_FALSE(text.empty()) << c.fixture;
        const SaveImport::Result result = SaveImport::read(text);
        ASSERT_TRUE(result.error) << c.fixture;
        EXPECT_NE(result.error->find(c.says), std::string::npos) << c.fixture << ": " << *result.error;
        EXPECT_TRUE(result.entries.empty());
    }
    // The counterpart to the refusals: a small file can still be taken, so the check does not
    // simply refuse whatever is short.
    EXPECT_FALSE(SaveImport::read(fixture("minimal.json")).error);
}

// Deep nesting is refused while it is read, and no message holds more of a
// value than a line can show: a 100,000-level file once overflowed the stack
// in building the message.
TEST(SaveImport, RefusesDeepNestingAndShowsNoUnboundedValue) {
    // The brackets are balanced and hold a plain 1, so the depth is what the reader has to stop
    // at, not broken syntax.
    const std::string deep = R"({"N789": {"type": "bool", "value": )" + std::string(100'000, '[') + "1" +
                             std::string(100'000, ']') + "}}";
    const std::string longText = R"({"N789": {"type": "bool", "value": ")" + std::string(100'000, 'x') + "\"}}";
    // Wide rather than deep: 50,001 numbers on one level pass the depth limit, so this row reaches
    // the type check, whose message must say "an array" without listing the elements.
    std::string wideArray = R"({"O7ES": {"type": "int", "value": [1)";
    for (int i = 0; i < 50'000; ++i) wideArray += ",1";
    wideArray += "]}}";
    // A number of 100,000 digits is past the range of a double, so it fails while the text is
    // parsed and never reaches the check for an int.
    const std::string longNumber = R"({"O7ES": {"type": "int", "value": )" + std::string(100'000, '1') + "}}";
    // The quoted values in the expected texts have no closing quote, so a row checks how the shown
    // value begins and leaves open where it is cut.
    const struct {
        const char* name;
        std::string text;
        const char* says;
    } cases[] = {
        {"ten levels (fixture)", fixture("nested-ten-levels.json"), "nested deeper than 8 levels"},
        {"100,000 levels", deep, "nested deeper than 8 levels"},
        {"a long text where a bool belongs", longText, "must hold a bool value, not \"xxxxxxxx"},
        {"a long array where an int belongs", wideArray, "must hold an int value, not an array"},
        {"a number as long as the file", longNumber, "not JSON (number overflow"},
        {"a long unknown key", R"({")" + std::string(100'000, 'K') + R"(": 1})", "\"KKKKKKKK"},
    };
    for (const auto& c : cases) {
        const SaveImport::Result result = SaveImport::read(c.text);
        ASSERT_TRUE(result.error) << c.name;
        // The test's own output is cut to 200 characters too, or a message that grew without bound
        // would flood the log.
        EXPECT_NE(result.error->find(c.says), std::string::npos) << c.name << ": " << result.error->substr(0, 200);
        // The bound covers the whole message, key and value together, so neither a long key nor a
        // long value may be shown in full.
        EXPECT_LT(result.error->size(), 200u) << c.name;
    }
}

// Most rows lack N789 or O7ES as well, yet expect the more specific complaint: a form of 13
// without the marker is told about the 13. The test for missing keys must therefore not hide an
// error in a key that is there.
TEST(SaveImport, RefusesBadFilesNamingTheKeyAndWhy) {
    // Numbers fail at different stages. 1e999 exceeds a double and is no valid JSON here; 1e300
    // fits a double but not a float, whose largest value is about 3.4e38; 99999999999999999999 is
    // valid JSON but exceeds the 64-bit maximum of 9223372036854775807. In the duplicate row both
    // forms, 1 and 12, are in range, so the repetition alone is refused.
    const struct {
        const char* name;
        std::string text;
        const char* says;
    } cases[] = {
        {"empty file", "", "not JSON"},
        {"not JSON", "form = 9", "not JSON"},
        {"truncated", R"({"O7ES": {"type": "int", "value": 9}, "N789": {"ty)", "not JSON"},
        {"trailing text", R"({} {})", "not JSON"},
        {"NaN", R"({"OUIK": {"type": "float", "value": NaN}})", "not JSON"},
        {"overflowing number", R"({"OUIK": {"type": "float", "value": 1e999}})", "not JSON"},
        {"array", R"([{"O7ES": 9}])", "one JSON object of keys, not array"},
        {"number", "9", "one JSON object of keys, not number"},
        {"unknown key", R"({"O7ES": {"type": "int", "value": 9}, "HACK": {"type": "int", "value": 1}})",
         "\"HACK\" is not part of the saved state"},
        {"family member out of its span", R"({"OTYR_13": {"type": "bool", "value": true}})",
         "\"OTYR_13\" is not part of"},
        {"duplicate key", R"({"O7ES": {"type": "int", "value": 1}, "O7ES": {"type": "int", "value": 12}})",
         "\"O7ES\" appears twice"},
        {"duplicate field", R"({"O7ES": {"type": "int", "value": 1, "value": 2}})", "\"value\" appears twice"},
        {"bare value", R"({"O7ES": 9})", "\"O7ES\" must be {\"type\""},
        {"missing value", R"({"O7ES": {"type": "int"}})", "\"O7ES\" needs both"},
        {"extra field", R"({"O7ES": {"type": "int", "value": 9, "note": "x"}})", "unknown field \"note\""},
        {"wrong type name", R"({"O7ES": {"type": "float", "value": 9}})", "\"O7ES\" must have the type \"int\""},
        {"value of another type", R"({"N789": {"type": "bool", "value": 1}})", "\"N789\" must hold a bool value"},
        {"text for a number", R"({"O7ES": {"type": "int", "value": "9"}})", "\"O7ES\" must hold an int value"},
        {"fraction for an int", R"({"O7ES": {"type": "int", "value": 2.5}})", "\"O7ES\" must hold an int value"},
        {"huge whole number", R"({"OXAS": {"type": "int", "value": 99999999999999999999}})",
         "\"OXAS\" must hold an int value"},
        {"float beyond single precision", R"({"OUIK": {"type": "float", "value": 1e300}})",
         "\"OUIK\" must hold a float value"},
        {"form out of range", R"({"O7ES": {"type": "int", "value": 13}})", "\"O7ES\" holds 13, outside its range 1 to 12"},
        {"negative time", R"({"QA2W": {"type": "int", "value": -5}})", "\"QA2W\" holds -5, outside its range"},
        {"negative experience", R"({"OUIK": {"type": "float", "value": -1}})", "\"OUIK\" holds -1, outside"},
    };
    for (const auto& c : cases) {
        const SaveImport::Result result = SaveImport::read(c.text);
        ASSERT_TRUE(result.error) << c.name;
        EXPECT_NE(result.error->find(c.says), std::string::npos) << c.name << ": " << *result.error;
        // A refusal leaves nothing to apply: in the truncated row O7ES is complete before the text
        // breaks off, and even that entry must not come through.
        EXPECT_TRUE(result.entries.empty()) << c.name;
    }
}

TEST(SaveImport, RefusesATextLongerThanTheStoreKeeps) {
    // 1 << 20 is 1,048,576, so this text of 1,048,577 one-byte characters is one past that size.
    const std::string text = R"({"SVV6I": {"type": "string", "value": ")" + std::string((1 << 20) + 1, 'a') + "\"}}";
    const SaveImport::Result result = SaveImport::read(text);
    ASSERT_TRUE(result.error);
    EXPECT_NE(result.error->find("\"SVV6I\" holds a text longer than"), std::string::npos) << *result.error;
}

}  // namespace
