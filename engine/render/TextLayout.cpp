// Greedy line breaking: a line grows character by character and, once it is
// too wide, goes back to the last gap where a break is allowed; when there is
// none, closing marks may hang past the box's edge. Whether a gap
// allows a break depends only on the two characters beside it.
#include "engine/render/TextLayout.h"

#include "engine/core/Utf8.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace engine {

namespace {

constexpr char32_t kIdeographicSpace = 0x3000;

// Closing marks, small kana, iteration and prolonged sound marks: these lean
// on the character before them and look broken at the start of a line.
constexpr std::u32string_view kNoLineStart =
    U"、。，．・：；？！ー）」』】〕〉》’”"
    U"ゃゅょっぁぃぅぇぉゎゕゖャュョッァィゥェォヮヵヶ"
    U"ㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿ"
    U"々ゝゞヽヾ゛゜〜～‥…］｝〙〗〟゠‐"
    U"｡､･ｰｧｨｩｪｫｬｭｮｯ｣"
    U")]},.:;!?";

// Opening marks lean on what follows and must not be left alone at a line end.
constexpr std::u32string_view kNoLineEnd = U"（「『【〔〈《‘“［｛〘〖〝｢([{";

struct Glyph {
    char32_t code;
    std::size_t begin;  // byte offsets into the paragraph
    std::size_t end;
};

// A byte that is not valid UTF-8 stands alone as U+FFFD, so a broken text
// still breaks and draws instead of swallowing the characters after it.
std::vector<Glyph> decode(std::string_view text) {
    std::vector<Glyph> glyphs;
    std::size_t i = 0;
    while (i < text.size()) {
        const Utf8Sequence sequence = decodeUtf8(text, i);
        const std::size_t length = sequence.valid() ? sequence.length : 1;
        glyphs.push_back({sequence.code, i, i + length});
        i += length;
    }
    return glyphs;
}

bool isSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == kIdeographicSpace;
}

// Whether a line may end before glyph `i` (1 <= i < size).
bool breakAllowedBefore(const std::vector<Glyph>& glyphs, std::size_t i) {
    const char32_t before = glyphs[i - 1].code;
    const char32_t after = glyphs[i].code;
    if (isSpace(after)) return false;  // spaces stay at the end of the line they follow
    if (isSpace(before)) return true;
    if (TextLayout::forbiddenAtLineStart(after) || TextLayout::forbiddenAtLineEnd(before)) return false;
    return TextLayout::isCjk(before) || TextLayout::isCjk(after);
}

class ParagraphBreaker {
public:
    ParagraphBreaker(std::string_view paragraph, float maxWidth, const TextLayout::Measure& measure)
        : paragraph_(paragraph), glyphs_(decode(paragraph)), maxWidth_(maxWidth), measure_(measure) {}

    void appendLines(std::vector<std::string>& lines) const {
        if (glyphs_.empty()) {
            lines.emplace_back();
            return;
        }
        std::vector<Range> ranges;
        std::size_t start = 0;
        while (start < glyphs_.size()) {
            std::size_t end = start + 1;
            while (end < glyphs_.size() && fits(start, end + 1)) ++end;
            if (end < glyphs_.size()) end = breakPoint(start, end);
            ranges.push_back({start, end});
            start = skipSpaces(end);
        }
        avoidShortLastLine(ranges);
        for (const Range& range : ranges) lines.emplace_back(text(range.start, range.end));
    }

private:
    struct Range {
        std::size_t start;
        std::size_t end;
    };

    std::size_t skipSpaces(std::size_t i) const {
        while (i < glyphs_.size() && isSpace(glyphs_[i].code)) ++i;
        return i;
    }

    // A last line of one or two characters ("す。") looks forgotten: break
    // the line before it as little earlier as makes the last line three
    // characters long, where an allowed gap and the box width let it.
    void avoidShortLastLine(std::vector<Range>& ranges) const {
        if (ranges.size() < 2) return;
        Range& before = ranges[ranges.size() - 2];
        Range& last = ranges.back();
        if (last.end - last.start >= kShortestLastLine) return;
        for (std::size_t gap = before.end - 1; gap > before.start; --gap) {
            if (!breakAllowedBefore(glyphs_, gap)) continue;
            const std::size_t newStart = skipSpaces(gap);
            if (last.end - newStart < kShortestLastLine) continue;
            if (!fits(newStart, last.end)) return;  // moving more would only be wider
            before.end = gap;
            last.start = newStart;
            return;
        }
    }

    static constexpr std::size_t kShortestLastLine = 3;

    // Glyphs [start, end) without the spaces at their end.
    std::string_view text(std::size_t start, std::size_t end) const {
        while (end > start && isSpace(glyphs_[end - 1].code)) --end;
        if (end == start) return {};
        return paragraph_.substr(glyphs_[start].begin, glyphs_[end - 1].end - glyphs_[start].begin);
    }

    bool fits(std::size_t start, std::size_t end) const { return measure_(text(start, end)) <= maxWidth_; }

    // Where to end a line that starts at `start` when glyphs [start, fitEnd)
    // fit and one more does not.
    std::size_t breakPoint(std::size_t start, std::size_t fitEnd) const {
        for (std::size_t i = fitEnd; i > start; --i) {
            if (breakAllowedBefore(glyphs_, i)) return i;
        }
        // No allowed gap: a word wider than the box. Cut it, still keeping
        // closing marks off the next line's start where one character allows.
        for (std::size_t i = fitEnd; i > start + 1; --i) {
            if (!TextLayout::forbiddenAtLineStart(glyphs_[i].code) &&
                !TextLayout::forbiddenAtLineEnd(glyphs_[i - 1].code)) {
                return i;
            }
        }
        // Nowhere to cut inside the box: let the closing marks hang past its
        // edge rather than start the next line with one.
        std::size_t end = fitEnd;
        while (end < glyphs_.size() && TextLayout::forbiddenAtLineStart(glyphs_[end].code)) ++end;
        return end;
    }

    std::string_view paragraph_;
    std::vector<Glyph> glyphs_;
    float maxWidth_;
    const TextLayout::Measure& measure_;
};

}  // namespace

bool TextLayout::forbiddenAtLineStart(char32_t c) {
    return kNoLineStart.find(c) != std::u32string_view::npos;
}

bool TextLayout::forbiddenAtLineEnd(char32_t c) {
    return kNoLineEnd.find(c) != std::u32string_view::npos;
}

bool TextLayout::isCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x2FDF)      // radicals
           || (c >= 0x3000 && c <= 0x30FF)   // punctuation, hiragana, katakana
           || (c >= 0x31F0 && c <= 0x33FF)   // katakana extensions, enclosed and squared forms
           || (c >= 0x3400 && c <= 0x4DBF)   // ideographs, extension A
           || (c >= 0x4E00 && c <= 0x9FFF)   // unified ideographs
           || (c >= 0xF900 && c <= 0xFAFF)   // compatibility ideographs
           || (c >= 0xFE30 && c <= 0xFE4F)   // vertical forms
           || (c >= 0xFF00 && c <= 0xFFEF)   // full- and half-width forms
           || (c >= 0x20000 && c <= 0x3FFFF);  // supplementary ideographs
}

std::vector<std::string> TextLayout::breakLines(std::string_view text, float maxWidth, const Measure& measure) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        std::size_t newline = text.find('\n', start);
        std::string_view paragraph = text.substr(start, newline == std::string_view::npos ? text.size() - start
                                                                                         : newline - start);
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
        if (maxWidth > 0 && measure) {
            ParagraphBreaker(paragraph, maxWidth, measure).appendLines(lines);
        } else {
            lines.emplace_back(paragraph);
        }
        if (newline == std::string_view::npos) break;
        start = newline + 1;
    }
    return lines;
}

}  // namespace engine
