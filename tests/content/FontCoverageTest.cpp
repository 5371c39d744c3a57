// Every character the game can show is in the game's font: the texts of every
// built list of every language and every player-facing text written in the
// game's code. The
// font's character map is read straight from its "cmap" table, so a text
// with a glyph the font lacks fails here instead of showing an empty box.
#include "ContentSupport.h"
#include "support/CodeLiterals.h"

#include "engine/core/Utf8.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <set>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// Font files store numbers with the high byte first, so bytes 01 02 read as 258. A read past the
// end gives 0, which lets a truncated font yield missing tables and empty counts instead of an
// access outside the buffer.
std::uint32_t readU16(const Bytes& b, std::size_t at) {
    if (at + 2 > b.size()) return 0;
    return (std::uint32_t{b[at]} << 8) | b[at + 1];
}

// Needs its own bounds check: with only two or three bytes left, the first readU16 would succeed
// and the result would be half a number instead of 0.
std::uint32_t readU32(const Bytes& b, std::size_t at) {
    if (at + 4 > b.size()) return 0;
    return (readU16(b, at) << 16) | readU16(b, at + 2);
}

// The code points a TrueType font maps to a glyph, from its Unicode cmap
// subtables (format 4 for the basic plane, format 12 for all planes).
std::set<char32_t> mappedCodePoints(const Bytes& font) {
    std::set<char32_t> codes;
    const std::uint32_t tableCount = readU16(font, 4);
    std::size_t cmap = 0;
    for (std::uint32_t i = 0; i < tableCount; ++i) {
        // The table directory starts after a 12-byte header, with 16 bytes a record: the tag comes
        // first and the table's offset from the start of the file is 8 bytes in.
        const std::size_t record = 12 + 16 * i;
        if (readU32(font, record) == 0x636d6170 /* "cmap" */) cmap = readU32(font, record + 8);
    }
    // Offset 0 is the font's own header, so it can stand for "no cmap found". The empty set then
    // fails the size check in SetUp.
    if (cmap == 0) return codes;
    const std::uint32_t subtableCount = readU16(font, cmap + 2);
    for (std::uint32_t i = 0; i < subtableCount; ++i) {
        // Subtable records are 8 bytes each after a 4-byte cmap header. The offset in a record's
        // second half counts from the start of cmap, not of the file. All subtables add to the
        // same set.
        const std::size_t sub = cmap + readU32(font, cmap + 4 + 8 * i + 4);
        const std::uint32_t format = readU16(font, sub);
        if (format == 4) {
            // The field holds twice the segment count.
            const std::uint32_t segments = readU16(font, sub + 6) / 2;
            // Four parallel arrays follow one another, with two padding bytes after the first.
            // With 3 segments, ends begin at sub + 14, starts at + 22, deltas at + 28 and offsets
            // at + 34.
            const std::size_t ends = sub + 14, starts = ends + 2 * segments + 2;
            const std::size_t deltas = starts + 2 * segments, offsets = deltas + 2 * segments;
            for (std::uint32_t s = 0; s < segments; ++s) {
                const std::uint32_t start = readU16(font, starts + 2 * s), end = readU16(font, ends + 2 * s);
                const std::uint32_t delta = readU16(font, deltas + 2 * s);
                const std::uint32_t rangeOffset = readU16(font, offsets + 2 * s);
                // 0xFFFF is left out because the format closes its segment list with it; it is no
                // character.
                for (std::uint32_t c = start; c <= end && c != 0xFFFF; ++c) {
                    std::uint32_t glyph = 0;
                    if (rangeOffset == 0) {
                        // The delta works modulo 65536, so it can also lower a code: 0x41 with
                        // delta 0xFFE3 gives 0x10024, masked to glyph 0x24.
                        glyph = (c + delta) & 0xFFFF;
                    } else {
                        // The range offset counts in bytes from its own place in the offsets
                        // array, hence the position of entry s in the sum.
                        const std::size_t at = offsets + 2 * s + rangeOffset + 2 * (c - start);
                        glyph = readU16(font, at);
                        // Glyph 0 means the font has none. Adding the delta to it would make a
                        // missing character look mapped.
                        if (glyph != 0) glyph = (glyph + delta) & 0xFFFF;
                    }
                    if (glyph != 0) codes.insert(static_cast<char32_t>(c));
                }
            }
        } else if (format == 12) {
            const std::uint32_t groups = readU32(font, sub + 12);
            for (std::uint32_t g = 0; g < groups; ++g) {
                const std::size_t group = sub + 16 + 12 * g;
                const std::uint32_t start = readU32(font, group), end = readU32(font, group + 4);
                // The cap at the last Unicode code point bounds the loop when a damaged group
                // gives a huge end.
                for (std::uint32_t c = start; c <= end && c <= 0x10FFFF; ++c) codes.insert(static_cast<char32_t>(c));
            }
        }
    }
    return codes;
}

// A file that cannot be opened gives an empty buffer, which mappedCodePoints turns into an empty
// set.
Bytes readBytes(const content::fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Walks nested values depth first. Dictionary keys are not collected, only the strings stored
// under them.
void collectStrings(const engine::Value& value, std::vector<std::string>& out) {
    if (value.isString()) out.push_back(value.asString());
    for (const auto& item : value.asArray()) collectStrings(item, out);
    for (const auto& [key, item] : value.asDictionary()) collectStrings(item, out);
}

// Texts of the game's code that may reach the screen: string literals of
// Classes/ and desktop/ holding anything beyond ASCII (the code's own names
// and keys are ASCII; the player's words live in the lists).
std::vector<std::string> playerTextsInCode() {
    std::vector<std::string> texts;
    const content::fs::path source(POMEREL_SOURCE_DIR);
    for (const testsupport::CodeLiteral& literal :
         testsupport::literalsBelow({source / "Classes", source / "desktop"})) {
        const std::string& body = literal.text;
        // Where char is signed, bytes from 0x80 up are negative, so without the cast the
        // comparison would never hold.
        if (std::any_of(body.begin(), body.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
            texts.push_back(body);
        }
    }
    return texts;
}

// Characters that are layout, not glyphs.
bool isLayout(char32_t code) { return code == U'\n' || code == U'\r' || code == U'\t'; }

// Returns an empty string when every text is covered, so the tests compare with "" and a failure
// prints the whole report. The set drops repeated lines and sorts the rest.
std::string missingIn(const std::set<char32_t>& mapped, const std::vector<std::string>& texts) {
    std::set<std::string> missing;
    for (const std::string& text : texts) {
        for (std::size_t i = 0; i < text.size();) {
            const engine::Utf8Sequence s = engine::decodeUtf8(text, i);
            if (!s.valid()) {
                missing.insert("(bad UTF-8 in \"" + text.substr(0, 40) + "\")");
                // Stepping a single byte keeps the loop moving and lets decoding pick up again at
                // the next valid sequence.
                ++i;
                continue;
            }
            if (!isLayout(s.code) && !mapped.count(s.code)) {
                std::string glyph;
                engine::appendUtf8(glyph, s.code);
                missing.insert(glyph + " in \"" + text.substr(0, 60) + "\"");
            }
            i += s.length;
        }
    }
    std::string report;
    for (const auto& line : missing) report += "\n  " + line;
    return report;
}

class FontCoverage : public ::testing::Test {
protected:
    void SetUp() override {
        const auto font = content::find("fonts/arial.ttf");
        ASSERT_TRUE(font) << "no fonts/arial.ttf in " << content::root();
        mapped = mappedCodePoints(readBytes(*font));
        // Stops the test before its body runs; with a map that failed to load, every character
        // would be reported as lacking.
        ASSERT_GT(mapped.size(), 5000u) << "the font's character map could not be read";
    }
    std::set<char32_t> mapped;
};

TEST_F(FontCoverage, TheMapReaderFindsKnownGlyphsAndNotUnassignedOnes) {
    for (char32_t present : {U'A', U'0', U'あ', U'ア', U'進', U'度', U'個', U'：'}) EXPECT_TRUE(mapped.count(present));
    EXPECT_FALSE(mapped.count(0x10FFFD)) << "a private-use code point should not be in a Japanese text font";
}

TEST_F(FontCoverage, EveryCharacterOfEveryListIsInTheFont) {
    std::vector<std::string> texts;
    int lists = 0;
    for (const auto& entry : content::fs::recursive_directory_iterator(content::root() / "Lists")) {
        if (entry.path().extension() != ".plist") continue;
        engine::PropertyListError error;
        const auto list = engine::readPropertyListFile(entry.path(), &error);
        ASSERT_TRUE(list) << error.message;
        collectStrings(*list, texts);
        ++lists;
    }
    // Counted after the walk, since a folder with few or no lists would leave little to check and
    // pass unnoticed.
    EXPECT_GE(lists, 14) << "seven lists in Japanese and in English";
    EXPECT_EQ(missingIn(mapped, texts), "") << "characters the font lacks";
}

// Finding no texts at all is a pass here, as ASCII-only literals are never collected.
TEST_F(FontCoverage, EveryPlayerTextInTheGamesCodeIsInTheFont) {
    const auto texts = playerTextsInCode();
    EXPECT_EQ(missingIn(mapped, texts), "") << "characters the font lacks";
}

}  // namespace
