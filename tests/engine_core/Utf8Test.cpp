// The one UTF-8 decoder: what it takes as a code point and what it refuses,
// byte for byte, and the repair that the dumps and the line breaker rely on.
#include "engine/core/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

TEST(Utf8, DecodesEachValidSequenceToItsCodePoint) {
    // The table has cases on both sides of a length change: 7F takes one byte and 80 two, 7FF
    // takes two and 800 three.
    const struct {
        const char* bytes;
        char32_t code;
    } cases[] = {
        {"A", U'A'},
        {"\x7F", 0x7F},
        {"\xC2\x80", 0x80},
        {"\xC3\xA9", 0xE9},              // é
        {"\xDF\xBF", 0x7FF},
        {"\xE0\xA0\x80", 0x800},         // the smallest three-byte form
        {"\xE9\x80\xB2", 0x9032},        // 進
        {"\xED\x9F\xBF", 0xD7FF},        // just below the surrogates
        {"\xEE\x80\x80", 0xE000},        // just above them
        {"\xEF\xBF\xBD", 0xFFFD},
        {"\xF0\x90\x80\x80", 0x10000},   // the smallest four-byte form
        {"\xF0\x9F\x90\xB1", 0x1F431},   // 🐱
        {"\xF4\x8F\xBF\xBF", 0x10FFFF},  // the last code point
    };
    for (const auto& c : cases) {
        const std::string text = c.bytes;
        const Utf8Sequence sequence = decodeUtf8(text, 0);
        EXPECT_TRUE(sequence.valid()) << text;
        // For C3 A9 the lead byte gives 3 and the second byte 0x29, and 3 * 64 + 0x29 is 0xE9,
        // with a length of 2.
        EXPECT_EQ(sequence.code, c.code) << text;
        EXPECT_EQ(sequence.length, text.size()) << text;
    }
}

TEST(Utf8, RefusesOverlongFormsSurrogatesAndCodePointsPastTheLast) {
    const struct {
        const char* bytes;
        const char* why;
    } cases[] = {
        {"\x80", "a continuation byte alone"},
        {"\xBF", "a continuation byte alone"},
        {"\xC0\xAF", "overlong '/' in two bytes"},
        {"\xC1\xBF", "overlong in two bytes"},
        {"\xE0\x80\xAF", "overlong '/' in three bytes"},
        {"\xE0\x9F\xBF", "overlong U+07FF in three bytes"},
        {"\xF0\x80\x80\xAF", "overlong '/' in four bytes"},
        {"\xF0\x8F\xBF\xBF", "overlong U+FFFF in four bytes"},
        {"\xED\xA0\x80", "the first surrogate"},
        {"\xED\xBF\xBF", "the last surrogate"},
        {"\xF4\x90\x80\x80", "U+110000"},
        {"\xF5\x80\x80\x80", "a lead byte past F4"},
        {"\xFF", "never in UTF-8"},
        {"\xC3", "cut short"},
        {"\xE9\x80", "cut short"},
        {"\xF0\x9F\x90", "cut short"},
        {"\xC3\x41", "a second byte that is no continuation"},
        {"\xE9\x80\x41", "a third byte that is no continuation"},
    };
    for (const auto& c : cases) {
        // The text ends where the table's bytes end, so for the sequences cut short the decoder
        // must notice the end before it reads the missing continuation bytes.
        EXPECT_FALSE(decodeUtf8(c.bytes, 0).valid()) << c.why;
    }
    // Offset 3 equals the size of the text, so there is no byte to look at and the answer is
    // invalid.
    EXPECT_FALSE(decodeUtf8("abc", 3).valid()) << "past the end";
}

TEST(Utf8, RepairReplacesEachBadByteAndKeepsTheRest) {
    // One literal is split before its A because a hex escape takes in every hex digit that follows
    // it.
    const struct {
        std::string in;
        std::string out;
    } cases[] = {
        {"進行度 50％", "進行度 50％"},
        {"a\xFFz", "a\xEF\xBF\xBDz"},
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"\xE3\x81", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"\xE3\x81" "A", "\xEF\xBF\xBD\xEF\xBF\xBD" "A"},
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
    };
    // The count goes by bytes, not by sequences: ED A0 80 is refused at each of its three bytes
    // and gives three replacements. After E3 81 the scan goes on at the next byte, so the A
    // survives.
    for (const auto& c : cases) EXPECT_EQ(validUtf8(c.in), c.out);
}

TEST(Utf8, EncodesWhatItDecodesAndReplacesWhatCannotBeEncoded) {
    // The codes cover all four lengths: 41 takes one byte, E9 two, 9032 three and the last two
    // take four.
    for (const char32_t code : {char32_t{0x41}, char32_t{0xE9}, char32_t{0x9032}, char32_t{0x1F431}, char32_t{0x10FFFF}}) {
        std::string text;
        appendUtf8(text, code);
        EXPECT_EQ(decodeUtf8(text, 0).code, code);
        EXPECT_EQ(decodeUtf8(text, 0).length, text.size());
    }
    std::string bad;
    appendUtf8(bad, 0xD800);
    appendUtf8(bad, 0x110000);
    // A surrogate and the number just past the last code point each become U+FFFD, so the two
    // calls leave six bytes and the text stays valid.
    EXPECT_EQ(bad, "\xEF\xBF\xBD\xEF\xBF\xBD");
}

}  // namespace
}  // namespace engine
