// The JSON the headless dumps are written in, read back by the reader the
// tests use: what goes in comes out, and malformed text is refused.
#include "engine/platform/JsonDump.h"
#include "support/JsonRead.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace engine {
namespace {

// Checks the JSON writer and the reader against each other, and each of them against fixed text.
// Round-trip cases build a JsonDocument, turn it into text with dumpJson and hand that to
// readBack, so a failure there can lie on either side. Other cases compare the written text itself
// or give hand-written text to the reader. When parsing fails, readBack records a failure without
// ending the test and returns a default Value, so its caller carries on with that.
Value readBack(const std::string& text) {
    std::string error;
    std::optional<Value> value = testsupport::parseJson(text, &error);
    EXPECT_TRUE(value) << error << "\n" << text;
    return value.value_or(Value());
}

TEST(JsonRoundTrip, StringsComeBackByteForByte) {
    // Covers characters JSON has to escape (quote, backslash, control bytes below 0x20), the
    // slash, which needs no escape, and UTF-8 characters up to four bytes long.
    const std::string texts[] = {
        "",
        "plain",
        "quote \" and backslash \\ and slash /",
        "new\nline, tab\t, return\r, bell\a, nul-free controls \x01\x1f",
        "進行度 50％",
        "回復まで59:59",
        "emoji \xF0\x9F\x90\xB1",
        "\b\f",
    };
    for (const std::string& text : texts) {
        // The string is wrapped in a one-element array, so the root is a container and the text is
        // read back at index 0.
        const std::string json = dumpJson(JsonDocument::array({text}));
        const Value back = readBack(json);
        EXPECT_EQ(back.at(0).asString(), text) << json;
    }
}

TEST(JsonRoundTrip, InvalidUtf8BecomesReplacementCharacters) {
    // Each bad byte turns into its own replacement character, EF BF BD, rather than each bad
    // sequence: C0 AF gives two and F4 90 80 80 gives four. Valid neighbours, such as the a and z
    // around FF, are kept.
    const struct {
        std::string in;
        std::string out;
    } cases[] = {
        {"a\xFFz", "a\xEF\xBF\xBDz"},
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},        // overlong "/"
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // a surrogate
        {"\xE3\x81", "\xEF\xBF\xBD\xEF\xBF\xBD"},        // cut short
        {"\xF4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // past U+10FFFF
    };
    for (const auto& c : cases) {
        EXPECT_EQ(readBack(dumpJson(JsonDocument::array({c.in}))).at(0).asString(), c.out);
    }
}

TEST(JsonRoundTrip, NumbersKeepTheirValueAndKind) {
    // Whole numbers and floating ones share one array. 4102444800 does not fit in 32 bits, and the
    // 64-bit maximum would lose its last digits if it passed through a double on the way.
    const JsonDocument json = JsonDocument::array({0, -7, std::numeric_limits<std::int64_t>::max(),
                                                   std::numeric_limits<std::int64_t>::min(), std::int64_t{4102444800},
                                                   320.0f, 0.1f, -2.5f, 1e-7f, 0.1});
    const Value back = readBack(dumpJson(json));
    EXPECT_TRUE(back.at(0).isInt());
    EXPECT_EQ(back.at(1).asInt(), -7);
    EXPECT_EQ(back.at(2).asInt(), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(back.at(3).asInt(), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(back.at(4).asInt(), 4102444800);
    // 320.0f is written as 320, without a decimal point, so asReal also has to work on text that
    // looks like an integer.
    EXPECT_EQ(back.at(5).asReal(), 320.0);
    // The double nearest to the text 0.1 differs from 0.1f widened to double, so the value is
    // narrowed to float before comparing.
    EXPECT_EQ(static_cast<float>(back.at(6).asReal()), 0.1f);
    EXPECT_EQ(back.at(7).asReal(), -2.5);
    EXPECT_EQ(static_cast<float>(back.at(8).asReal()), 1e-7f);
    EXPECT_EQ(static_cast<float>(back.at(9).asReal()), 0.1f);  // the dumps' numbers are floats
}

TEST(JsonDump, FloatsAreWrittenInTheShortestFormOfTheFloat) {
    // The text is the shortest that still reads back as the same float, so 487.35f is not spelled
    // out as 487.350006. An exponent is used where it is shorter: 1e+05 has five characters,
    // 100000 has six. Negative zero loses its sign, and 3e-39f covers a subnormal float.
    const struct {
        float number;
        const char* text;
    } cases[] = {
        {320, "320"},        {0.1f, "0.1"},       {-2.5f, "-2.5"},     {-0.0f, "0"},
        {480.5f, "480.5"},   {487.35f, "487.35"}, {378.98334f, "378.98334"},
        {1e-4f, "1e-04"},    {100000, "1e+05"},   {1e20f, "1e+20"},    {3e-39f, "3e-39"},
    };
    for (const auto& c : cases) {
        // A one-element array takes three lines: the bracket, the number indented by two spaces,
        // and the closing bracket with a newline after it.
        EXPECT_EQ(dumpJson(JsonDocument::array({c.number})), std::string("[\n  ") + c.text + "\n]\n");
    }
}

TEST(JsonDump, NotANumberAndInfinityBecomeNull) {
    // JSON has no spelling for these values, and the reader refuses the word NaN, so null keeps
    // such a dump readable.
    const std::string json = dumpJson(
        JsonDocument::array({std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}));
    const Value back = readBack(json);
    EXPECT_TRUE(back.at(0).isNull());
    EXPECT_TRUE(back.at(1).isNull());
}

TEST(JsonDump, IndentsTwoSpacesALevelKeepsKeyOrderAndEmptyContainersOnOneLine) {
    // The keys are added in an order that is not alphabetical, so an object that sorted its keys
    // would fail the comparison.
    JsonDocument json = JsonDocument::object();
    json["call"] = "twitter";
    json["args"] = JsonDocument::array({"hi", true, nullptr});
    json["none"] = JsonDocument::array();
    json["empty"] = JsonDocument::object();
    EXPECT_EQ(dumpJson(json),
              "{\n"
              "  \"call\": \"twitter\",\n"
              "  \"args\": [\n"
              "    \"hi\",\n"
              "    true,\n"
              "    null\n"
              "  ],\n"
              "  \"none\": [],\n"
              "  \"empty\": {}\n"
              "}\n");
}

TEST(JsonRoundTrip, NestedObjectsAndArraysKeepTheirShape) {
    // Built from the innermost object outwards, because each finished level becomes an element of
    // the next level's array.
    JsonDocument sprite = JsonDocument::object();
    sprite["class"] = "Sprite";
    sprite["visible"] = false;
    sprite["children"] = JsonDocument::array();
    JsonDocument sceneJson = JsonDocument::object();
    sceneJson["class"] = "Scene";
    sceneJson["children"] = JsonDocument::array({sprite});
    JsonDocument json = JsonDocument::object();
    json["scenes"] = JsonDocument::array({sceneJson});
    // Keys need the same escaping as string values; a raw quote would end the key early.
    json["key with \"quotes\""] = "v";
    const Value back = readBack(dumpJson(json));
    const Value& scene = back["scenes"].at(0);
    EXPECT_EQ(scene["class"].asString(), "Scene");
    EXPECT_EQ(scene["children"].asArray().size(), 1u);
    EXPECT_EQ(scene["children"].at(0)["class"].asString(), "Sprite");
    // Checking isBool as well pins down the kind of the value, not just that it reads as false.
    EXPECT_TRUE(scene["children"].at(0)["visible"].isBool());
    EXPECT_FALSE(scene["children"].at(0)["visible"].asBool());
    EXPECT_EQ(back["key with \"quotes\""].asString(), "v");
}

TEST(JsonReader, ReadsEscapesIncludingSurrogatePairs) {
    // The raw string leaves the escapes for the reader to decode. The pair d83d dc31 joins as
    // 0x10000 + 0x3D * 0x400 + 0x31 = 0x1F431, which is F0 9F 90 B1 in UTF-8.
    const Value back = readBack(R"(["\u00e9\u9032\ud83d\udc31", "\/\b\f\n\r\t\"\\"])");
    EXPECT_EQ(back.at(0).asString(), "\xC3\xA9\xE9\x80\xB2\xF0\x9F\x90\xB1");
    EXPECT_EQ(back.at(1).asString(), "/\b\f\n\r\t\"\\");
}

TEST(JsonReader, ReadsLiteralsAndWhitespace) {
    // Whitespace stands before and after the document and around its tokens. The exponent makes
    // -1.5e2 read as -150, while a plain 0 stays an integer.
    const Value back = readBack(" \n{ \"a\" : [ true , false , null , -1.5e2 , 0 ] }\t ");
    EXPECT_TRUE(back["a"].at(0).asBool());
    EXPECT_TRUE(back["a"].at(1).isBool());
    EXPECT_TRUE(back["a"].at(2).isNull());
    EXPECT_EQ(back["a"].at(3).asReal(), -150.0);
    EXPECT_TRUE(back["a"].at(4).isInt());
}

TEST(JsonReader, RefusesMalformedTextNamingTheOffset) {
    const char* bad[] = {
        "",
        "{",
        "[1, 2",
        "[1 2]",
        "{\"a\" 1}",
        "{\"a\": 1,}",
        "{a: 1}",
        "[1,]",
        "\"unterminated",
        "\"bad \\x escape\"",
        "\"\\u12\"",
        "\"\\ud800\"",
        "\"\\ud800\\u0041\"",
        "\"raw\ncontrol\"",
        "[1] trailing",
        "tru",
        "-",
        "1.2.3",
        "+1",
        "01",
        "[-01]",
        "1.",
        "1.e5",
        ".5",
        "1e",
        "0x10",
        "NaN",
        "\"bad \xC0\xAF utf-8\"",
        "{\"a\": 1} {}",
    };
    for (const char* text : bad) {
        std::string error;
        EXPECT_FALSE(testsupport::parseJson(text, &error)) << text;
        EXPECT_NE(error.find("JSON error at offset"), std::string::npos) << text << ": " << error;
    }
}

TEST(JsonReader, RefusesNestingDeepEnoughToExhaustTheStack) {
    // The brackets balance, so depth is the only ground for refusal. A recursive reader uses some
    // stack for each level, hence the need for a limit, which must lie above the 100 levels
    // accepted below.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    std::string error;
    EXPECT_FALSE(testsupport::parseJson(deep, &error));
    EXPECT_NE(error.find("nested too deeply"), std::string::npos);
    const std::string fine = std::string(100, '[') + std::string(100, ']');
    EXPECT_TRUE(testsupport::parseJson(fine));
}

}  // namespace
}  // namespace engine
