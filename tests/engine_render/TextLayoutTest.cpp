// Line breaking for labels with a box: Japanese breaks between phrases
// (ICU's phrase breaker), cuts between characters only inside a phrase wider
// than the box, keeps closing marks and small kana off a line's start and
// opening brackets off its end, and avoids a last line of one or two
// characters; English breaks at spaces. Every character is one unit wide
// here, so the expected lines can be counted by eye.
#include "engine/render/TextLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::TextLayout;
using Lines = std::vector<std::string>;

constexpr const char* kJapanese = "ja@lw=phrase";
constexpr const char* kEnglish = "en";

// Every code point one unit wide, whatever its script; counts its calls.
class Units : public engine::TextMeasure {
public:
    float width(std::string_view text) const override {
        ++widthCalls;
        return static_cast<float>(codePoints(text));
    }
    std::size_t fit(std::string_view text, float maxWidth) const override {
        ++fitCalls;
        const std::size_t all = codePoints(text);
        return maxWidth < 0 ? 0 : std::min(all, static_cast<std::size_t>(maxWidth));
    }
    mutable int widthCalls = 0;
    mutable int fitCalls = 0;

private:
    static std::size_t codePoints(std::string_view text) {
        std::size_t count = 0;
        for (unsigned char c : text) count += (c & 0xC0u) != 0x80u ? 1 : 0;
        return count;
    }
};

Lines breakAt(const std::string& text, float width, const char* locale = kJapanese) {
    Units units;
    return TextLayout::breakLines(text, width, units, locale);
}

struct BreakCase {
    const char* what;
    const char* text;
    float width;
    Lines lines;
};

void expectCases(const std::vector<BreakCase>& cases, const char* locale) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(breakAt(c.text, c.width, locale), c.lines);
    }
}

TEST(TextLayout, JapaneseBreaksBetweenPhrasesNeverInsideThem) {
    // ICU reads 庭の|すみで|見|つけた、|ふわふわの|まるい|子。, and 見 keeps
    // its kana: 見つけた、
    const char* story = "庭のすみで見つけた、ふわふわのまるい子。";
    expectCases({
                    {"two lines", story, 10, {"庭のすみで見つけた、", "ふわふわのまるい子。"}},
                    {"four lines", story, 7, {"庭のすみで", "見つけた、", "ふわふわの", "まるい子。"}},
                    {"a phrase is never cut to fill a line", story, 9, {"庭のすみで", "見つけた、", "ふわふわの", "まるい子。"}},
                    // ICU: 転|がり|つかれると、
                    {"a kanji keeps the kana after it", "転がりつかれると、", 6, {"転がり", "つかれると、"}},
                    {"fits exactly", "あいう", 3, {"あいう"}},
                },
                kJapanese);
}

TEST(TextLayout, APhraseWiderThanTheBoxIsCutBetweenCharactersByTheRules) {
    expectCases({
                    // One phrase of fourteen kana in a box of four; the
                    // prolonged sound mark stays with the kana before it.
                    {"cut where characters may part", "アイスクリームアイスクリーム", 4,
                     {"アイスク", "リームア", "イスク", "リーム"}},
                    // Small kana and the prolonged sound mark stay with the kana before them.
                    {"small kana and long vowel", "ポメールっかり", 2, {"ポ", "メー", "ルっ", "かり"}},
                    // Too narrow for a bracketed word: the closing mark hangs past the edge.
                    {"closing marks hang", "『い』", 2, {"『い』"}},
                },
                kJapanese);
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

TEST(TextLayout, TheJapaneseMarksThatMayNotStartOrEndALine) {
    for (char32_t mark : std::u32string(U"、。，．」』）】！？ーっゃゅょァッ・々ゝ〜’”)]")) {
        EXPECT_TRUE(TextLayout::forbiddenAtLineStart(mark)) << static_cast<unsigned>(mark);
        EXPECT_FALSE(TextLayout::forbiddenAtLineEnd(mark)) << static_cast<unsigned>(mark);
    }
    for (char32_t mark : std::u32string(U"「『（【‘“([")) {
        EXPECT_TRUE(TextLayout::forbiddenAtLineEnd(mark)) << static_cast<unsigned>(mark);
        EXPECT_FALSE(TextLayout::forbiddenAtLineStart(mark)) << static_cast<unsigned>(mark);
    }
    for (char32_t plain : std::u32string(U"あア亜aZ1 ")) {
        EXPECT_FALSE(TextLayout::forbiddenAtLineStart(plain)) << static_cast<unsigned>(plain);
        EXPECT_FALSE(TextLayout::forbiddenAtLineEnd(plain)) << static_cast<unsigned>(plain);
    }
}

TEST(TextLayout, NoLineStartsOrEndsWithAForbiddenMarkInALongText) {
    const std::string text =
        "ポメはおなかがすいた。「ごはんは？」ときいてきた。ちょっとまってね、いますぐ（たぶん）よういするよ！"
        "きょうはとくべつなひ。『みんな』でおいわいしよう、ね？";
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
            while (inBox > 1 && TextLayout::forbiddenAtLineStart(marks[inBox - 1])) --inBox;
            EXPECT_LE(static_cast<float>(inBox), width);
            if (&line != &lines.front()) {
                EXPECT_FALSE(TextLayout::forbiddenAtLineStart(marks.front()));
            }
            if (&line != &lines.back()) {
                EXPECT_FALSE(TextLayout::forbiddenAtLineEnd(marks.back()));
            }
            joined += line;
        }
        EXPECT_EQ(joined, text) << "nothing is lost or repeated";
    }
}

TEST(TextLayout, AJapaneseParagraphDoesNotEndInALineOfOneOrTwoCharacters) {
    expectCases({
                    // 庭の|すみで|見つけた、|子。: the greedy lines leave "子。"
                    // alone; the break before it moves one phrase back.
                    {"a phrase comes down", "庭のすみで見つけた、子。", 10, {"庭のすみで", "見つけた、子。"}},
                    {"three already: nothing moves", "庭のすみで見つけた、", 6, {"庭のすみで", "見つけた、"}},
                    {"one line: nothing to move", "子。", 5, {"子。"}},
                    {"each paragraph on its own", "庭のすみで見つけた、子。\n子。", 10, {"庭のすみで", "見つけた、子。", "子。"}},
                    // The longer last line would not fit: the short one stays.
                    {"no room", "庭のすみで見つけた、子。", 5, {"庭のすみで", "見つけた、", "子。"}},
                    // Inside a phrase cut for being too wide, characters part to make three.
                    {"inside a cut phrase", "ポメラニアンポメラニアン", 5, {"ポメラニア", "ンポメラ", "ニアン"}},
                },
                kJapanese);
}

TEST(TextLayout, EnglishBreaksAtSpacesAndCutsOnlyWordsWiderThanTheBox) {
    expectCases({
                    {"words", "the quick brown fox", 10, {"the quick", "brown fox"}},
                    {"spaces dropped at a wrap", "aa   bb", 3, {"aa", "bb"}},
                    {"a space just past the edge", "abcde fgh", 5, {"abcde", "fgh"}},
                    {"long word cut", "abcdefghij", 4, {"abcd", "efgh", "ij"}},
                    {"punctuation kept on its word", "one, two.", 5, {"one,", "two."}},
                    {"after a hyphen", "soft-round pal", 7, {"soft-", "round", "pal"}},
                    // No Japanese rule: a short last line stays short.
                    {"short last line kept", "fluffy and round ok", 16, {"fluffy and round", "ok"}},
                    // A letter and its combining accent never part.
                    {"clusters stay whole", "e\xCC\x81" "e\xCC\x81", 1, {"e\xCC\x81", "e\xCC\x81"}},
                },
                kEnglish);
}

TEST(TextLayout, OneMeasureOfTheRestPerLine) {
    Units units;
    const std::string text = "庭のすみで見つけた、ふわふわのまるい子。さわると、ほんのりあたたかい。ポメと名づけました。";
    const Lines lines = TextLayout::breakLines(text, 7, units, kJapanese);
    ASSERT_GT(lines.size(), 5u);
    EXPECT_EQ(units.fitCalls, static_cast<int>(lines.size()));
    EXPECT_LE(units.widthCalls, 1) << "only the check of a short last line measures a line's width";
}

TEST(TextLayout, NewlinesAlwaysBreakAndEmptyLinesStay) {
    for (const char* locale : {kJapanese, kEnglish}) {
        SCOPED_TRACE(locale);
        EXPECT_EQ(breakAt("あい\nう", 10, locale), (Lines{"あい", "う"}));
        EXPECT_EQ(breakAt("あ\n\nい", 10, locale), (Lines{"あ", "", "い"}));
        EXPECT_EQ(breakAt("a\r\nb", 10, locale), (Lines{"a", "b"}));
        EXPECT_EQ(breakAt("", 10, locale), (Lines{""}));
        // Without a box only newlines break.
        EXPECT_EQ(breakAt("あいうえお\nか", 0, locale), (Lines{"あいうえお", "か"}));
    }
}

TEST(TextLayout, ABoxNarrowerThanOneCharacterStillMakesProgress) {
    EXPECT_EQ(breakAt("あいう", 0.5f), (Lines{"あ", "い", "う"}));
    // Marks that may not start a line hang on the one before.
    EXPECT_EQ(breakAt("あ。。い", 1), (Lines{"あ。。", "い"}));
    EXPECT_EQ(breakAt("abc", 0.5f, kEnglish), (Lines{"a", "b", "c"}));
}

TEST(TextLayout, BrokenUtf8NeverLosesBytes) {
    const std::string text = std::string("あい") + "\xE3\x81" + "う\xFF" + "え";
    for (const char* locale : {kJapanese, kEnglish}) {
        Lines lines = breakAt(text, 2, locale);
        std::string joined;
        for (const auto& line : lines) joined += line;
        EXPECT_EQ(joined, text) << locale;
    }
}

TEST(TextLayout, TheLanguageDecidesTheRules) {
    EXPECT_TRUE(TextLayout::japaneseRules("ja@lw=phrase"));
    EXPECT_TRUE(TextLayout::japaneseRules("ja"));
    EXPECT_FALSE(TextLayout::japaneseRules("en"));
    EXPECT_FALSE(TextLayout::japaneseRules(""));
    // A locale ICU does not know still breaks, by Unicode's default rules.
    EXPECT_EQ(breakAt("aa bb", 3, "xx-nonsense"), (Lines{"aa", "bb"}));
}

}  // namespace
