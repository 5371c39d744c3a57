// Lenient reading of property-list values and one-line logging.
#include "engine/app/AppSettings.h"
#include "engine/core/Log.h"
#include "engine/core/Value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using engine::Value;
using engine::ValueArray;
using engine::ValueDictionary;

// One value with the answer expected from each of the four readers. The label names the row when a
// check fails.
struct ReadCase {
    const char* label;
    Value value;
    bool asBool;
    std::int64_t asInt;
    double asReal;
    std::string asString;
};

TEST(Value, ReadersConvertLeniently) {
    // Fractions are dropped, not rounded, so 1.5 reads as 1. Spaces around a number do not matter
    // to the numeric readers, while asString returns them untouched. YES is true as a bool yet 0
    // as a number, and containers read as false, zero and empty text even when they hold
    // something.
    const std::vector<ReadCase> cases = {
        {"null", Value(), false, 0, 0, ""},
        {"true", Value(true), true, 1, 1, "true"},
        {"int", Value(42), true, 42, 42, "42"},
        {"zero", Value(0), false, 0, 0, "0"},
        {"negative", Value(std::int64_t{-7}), true, -7, -7, "-7"},
        {"real", Value(2.5), true, 2, 2.5, "2.5"},
        {"numeric string", Value("12"), true, 12, 12, "12"},
        {"real string", Value(" 1.5 "), true, 1, 1.5, " 1.5 "},
        {"word", Value("Small"), false, 0, 0, "Small"},
        {"YES", Value("YES"), true, 0, 0, "YES"},
        {"array", Value(ValueArray{Value(1)}), false, 0, 0, ""},
        {"dictionary", Value(ValueDictionary{{"a", Value(1)}}), false, 0, 0, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.asBool(), c.asBool) << c.label;
        EXPECT_EQ(c.value.asInt(), c.asInt) << c.label;
        EXPECT_DOUBLE_EQ(c.value.asReal(), c.asReal) << c.label;
        EXPECT_EQ(c.value.asString(), c.asString) << c.label;
    }
}

TEST(Value, OutOfRangeRealsClampInsteadOfOverflowing) {
    // Casting a double that does not fit into an integer is undefined in C++, so the range has to
    // be checked before the conversion.
    EXPECT_EQ(Value(1e300).asInt(), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(Value(-1e300).asInt(), std::numeric_limits<std::int64_t>::min());
    // NaN compares false with every limit, so a range check alone would not catch it. It needs an
    // answer of its own, which is 0.
    EXPECT_EQ(Value(std::nan("")).asInt(), 0);
    EXPECT_EQ(Value("1e300").asInt(), std::numeric_limits<std::int64_t>::max());
}

TEST(Value, LookupsReadNullWhenAbsentOrOfAnotherShape) {
    Value list(ValueDictionary{{"1", Value(ValueDictionary{{"Exp", Value(120)}})}, {"Bonus", Value("b")}});
    EXPECT_EQ(list["1"]["Exp"].asInt(), 120);
    EXPECT_TRUE(list["2"].isNull());
    // A missing key yields a null value that can be indexed again, so a chain of lookups needs no
    // check at each step.
    EXPECT_TRUE(list["2"]["Exp"].isNull());
    EXPECT_TRUE(list["Bonus"]["x"].isNull());
    // Reading a dictionary by index gives null, not its first entry.
    EXPECT_TRUE(list.at(0).isNull());
    Value array(ValueArray{Value("a"), Value("b")});
    EXPECT_EQ(array.at(1).asString(), "b");
    EXPECT_TRUE(array.at(2).isNull());
    EXPECT_TRUE(array["a"].isNull());
    EXPECT_TRUE(Value(3).asArray().empty());
    EXPECT_TRUE(Value(3).asDictionary().empty());
    EXPECT_EQ(array.asArray().size(), 2u);
}

TEST(Log, LinesStartWithThePrefixTheRuntimeWasGiven) {
    engine::setLogPrefix("pomerel");
    testing::internal::CaptureStderr();
    engine::logLine("hello");
    engine::setLogPrefix("other");
    engine::logLine("hello");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "pomerel: hello\nother: hello\n");
    // The prefix is shared by the whole process, so the default is put back for whatever runs
    // next.
    engine::setLogPrefix(engine::AppSettings{}.logPrefix);
}

TEST(Log, LogOnceWritesEachDistinctTextOneTime) {
    engine::setLogPrefix("pomerel");
    testing::internal::CaptureStderr();
    // The texts have to be ones that nothing else in this process has logged once already, or the
    // first call would be silent too.
    engine::logOnce("missing file: nowhere-a.png");
    engine::logOnce("missing file: nowhere-a.png");
    engine::logOnce("missing file: nowhere-b.png");
    const std::string out = testing::internal::GetCapturedStderr();
    EXPECT_EQ(out, "pomerel: missing file: nowhere-a.png\npomerel: missing file: nowhere-b.png\n");
}

TEST(Log, LogLineKeepsAMessageOnOneLine) {
    engine::setLogPrefix("pomerel");
    testing::internal::CaptureStderr();
    engine::logLine("first\nsecond");
    // The repeat shows that logLine, unlike logOnce, writes the same text again.
    engine::logLine("first\nsecond");
    const std::string out = testing::internal::GetCapturedStderr();
    EXPECT_EQ(out, "pomerel: first second\npomerel: first second\n");
}

// The writer below captures nothing, so it reaches its lines through this function. The static
// vector lives on between calls and has to be cleared before use.
std::vector<std::string>& writtenLines() {
    static std::vector<std::string> lines;
    return lines;
}

TEST(Log, AWriterOfTheShellTakesTheLinesInsteadOfStderrUntilItIsTakenAway) {
    engine::setLogPrefix("pomerel");
    writtenLines().clear();
    engine::setLogWriter([](std::string_view prefix, std::string_view line) {
        writtenLines().push_back(std::string(prefix) + "|" + std::string(line));
    });
    testing::internal::CaptureStderr();
    engine::logLine("to the system log\nwhole");
    engine::logOnce("once to the system log");
    // The repeat is dropped before it gets to the writer, so the once-only rule holds whichever
    // way the lines go.
    engine::logOnce("once to the system log");
    // Null brings stderr back. Without this the writer would go on taking the lines of later
    // tests.
    engine::setLogWriter(nullptr);
    engine::logLine("back on stderr");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "pomerel: back on stderr\n");
    EXPECT_EQ(writtenLines(),
              (std::vector<std::string>{"pomerel|to the system log whole", "pomerel|once to the system log"}));
}

}  // namespace
