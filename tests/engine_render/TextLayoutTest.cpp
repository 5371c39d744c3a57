// Line breaking for labels with a box: Japanese breaks between characters but
// keeps closing marks and small kana off a line's start and opening brackets
// off its end; Latin text breaks at spaces.
#include "engine/render/TextLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::TextLayout;
using Lines = std::vector<std::string>;

// Every character one unit wide, whatever its script.
float characters(std::string_view text) {
    float count = 0;
    for (unsigned char c : text) {
        if ((c & 0xC0u) != 0x80u) ++count;
    }
    return count;
}

Lines breakAt(const std::string& text, float width) { return TextLayout::breakLines(text, width, characters); }

struct BreakCase {
    const char* what;
    const char* text;
    float width;
    Lines lines;
};

TEST(TextLayout, BreaksJapaneseWithoutForbiddenLineStartsOrEnds) {
    const BreakCase cases[] = {
        {"plain", "あいうえおかきく", 4, {"あいうえ", "おかきく"}},
        {"comma pulls a character down", "あいう、えお", 3, {"あい", "う、え", "お"}},
        {"full stop", "あいう。えお", 3, {"あい", "う。え", "お"}},
        {"closing bracket", "「あいう」です", 4, {"「あい", "う」です"}},
        {"opening bracket stays with its word", "あいう「えお」", 4, {"あいう", "「えお」"}},
        {"small tsu", "あいうっかり", 3, {"あい", "うっか", "り"}},
        {"small ya yu yo", "きゃきゅきょ", 3, {"きゃ", "きゅ", "きょ"}},
        {"prolonged sound mark", "ポメールです", 2, {"ポ", "メー", "ルで", "す"}},
        {"exclamation and question", "やった！ほんと？", 3, {"やっ", "た！ほ", "んと？"}},
        {"full-width comma and period", "あい，うえ．お", 2, {"あ", "い，", "う", "え．", "お"}},
        // Too narrow for a bracketed word: the closing mark hangs past the edge.
        {"double quote brackets", "あ『い』う", 2, {"あ", "『い』", "う"}},
        {"paren", "あ（い）う", 2, {"あ", "（い）", "う"}},
        {"fits exactly", "あいう", 3, {"あいう"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(breakAt(c.text, c.width), c.lines);
    }
}

// The code points of well-formed UTF-8.
std::u32string codePoints(const std::string& text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t code = length == 1 ? lead : lead & (0x7Fu >> length);
        for (std::size_t k = 1; k < length; ++k) code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3Fu);
        out.push_back(code);
        i += length;
    }
    return out;
}

TEST(TextLayout, NoLineStartsOrEndsWithAForbiddenMarkInALongText) {
    const std::string text =
        "ポメはおなかがすいた。「ごはんは？」ときいてきた。ちょっとまってね、いますぐ（たぶん）よういするよ！"
        "きょうはとくべつなひ。『みんな』でおいわいしよう、ね？";
    const std::u32string noStart = U"、。，．」』）！？ーっゃゅょ";
    const std::u32string noEnd = U"「『（";
    for (char32_t mark : noStart) EXPECT_TRUE(TextLayout::forbiddenAtLineStart(mark)) << static_cast<unsigned>(mark);
    for (char32_t mark : noEnd) EXPECT_TRUE(TextLayout::forbiddenAtLineEnd(mark)) << static_cast<unsigned>(mark);

    for (float width = 3; width <= 12; ++width) {
        SCOPED_TRACE(width);
        Lines lines = breakAt(text, width);
        std::string joined;
        for (const auto& line : lines) {
            SCOPED_TRACE(line);
            const std::u32string marks = codePoints(line);
            ASSERT_FALSE(marks.empty());
            // Only closing marks may hang past the box.
            std::size_t inBox = marks.size();
            while (inBox > 1 && noStart.find(marks[inBox - 1]) != std::u32string::npos) --inBox;
            EXPECT_LE(static_cast<float>(inBox), width);
            if (&line != &lines.front()) {
                EXPECT_EQ(noStart.find(marks.front()), std::u32string::npos);
            }
            if (&line != &lines.back()) {
                EXPECT_EQ(noEnd.find(marks.back()), std::u32string::npos);
            }
            joined += line;
        }
        EXPECT_EQ(joined, text) << "nothing is lost or repeated";
    }
}

TEST(TextLayout, LatinBreaksAtSpacesAndCutsOnlyWordsWiderThanTheBox) {
    const BreakCase cases[] = {
        {"words", "the quick brown fox", 10, {"the quick", "brown fox"}},
        {"spaces dropped at a wrap", "aa   bb", 3, {"aa", "bb"}},
        {"long word cut", "abcdefghij", 4, {"abcd", "efgh", "ij"}},
        // "は" comes down with "元気" so that the last line is not two characters.
        {"mixed scripts", "Pomeは元気", 5, {"Pome", "は元気"}},
        {"punctuation kept on its word", "one, two.", 5, {"one,", "two."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(breakAt(c.text, c.width), c.lines);
    }
}

TEST(TextLayout, AParagraphDoesNotEndInALineOfOneOrTwoCharacters) {
    const BreakCase cases[] = {
        {"two left over: one more comes down", "あいうえおかきくけこさし", 5, {"あいうえお", "かきくけ", "こさし"}},
        {"one left over: two more come down", "あいうえおかきくけこさ", 5, {"あいうえお", "かきく", "けこさ"}},
        {"a full stop never starts the line it brings down", "あいうえおかきくけこす。", 5,
         {"あいうえお", "かきくけ", "こす。"}},
        {"three already: nothing moves", "あいうえおかきくけこさしす", 5, {"あいうえお", "かきくけこ", "さしす"}},
        {"one line: nothing to move", "あい", 5, {"あい"}},
        {"each paragraph on its own", "あいうえおか\nあいうえおか", 5, {"あいう", "えおか", "あいう", "えおか"}},
        // Too narrow to bring three down: the short line stays.
        {"no room", "ポメールです", 2, {"ポ", "メー", "ルで", "す"}},
        // Only at an allowed gap: the prolonged sound mark stays with its kana.
        {"allowed gaps only", "あいうえおかきくけーこ", 5, {"あいうえお", "かきく", "けーこ"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(breakAt(c.text, c.width), c.lines);
    }
}

TEST(TextLayout, NewlinesAlwaysBreakAndEmptyLinesStay) {
    EXPECT_EQ(breakAt("あい\nう", 10), (Lines{"あい", "う"}));
    EXPECT_EQ(breakAt("あ\n\nい", 10), (Lines{"あ", "", "い"}));
    EXPECT_EQ(breakAt("a\r\nb", 10), (Lines{"a", "b"}));
    EXPECT_EQ(breakAt("", 10), (Lines{""}));
    // Without a box only newlines break.
    EXPECT_EQ(breakAt("あいうえお\nか", 0), (Lines{"あいうえお", "か"}));
}

TEST(TextLayout, ABoxNarrowerThanOneCharacterStillMakesProgress) {
    EXPECT_EQ(breakAt("あいう", 0.5f), (Lines{"あ", "い", "う"}));
    // Marks that may not start a line hang on the one before.
    EXPECT_EQ(breakAt("あ。。い", 1), (Lines{"あ。。", "い"}));
}

TEST(TextLayout, BrokenUtf8NeverLosesBytes) {
    const std::string text = std::string("あい") + "\xE3\x81" + "う\xFF" + "え";
    Lines lines = breakAt(text, 2);
    std::string joined;
    for (const auto& line : lines) joined += line;
    EXPECT_EQ(joined, text);
}

}  // namespace
