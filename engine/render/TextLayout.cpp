// Greedy line breaking over ICU's break opportunities: each line is measured
// once for how much of the rest fits, then ends at the last phrase boundary
// (a space, for English) inside that; only when the line's first phrase is
// itself wider than the box does it fall back to ICU's character-level
// breaks, then to cutting between characters. ICU's iterators are made once
// per locale and thread and kept: the phrase model takes a while to load.
#include "engine/render/TextLayout.h"

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/uscript.h>

#include <algorithm>
#include <map>
#include <memory>

namespace engine {

namespace {

constexpr char32_t kIdeographicSpace = 0x3000;
// A last line shorter than this ("す。") looks forgotten.
constexpr std::size_t kShortestLastLine = 3;

bool isSpace(char32_t c) { return c == U' ' || c == U'\t' || c == kIdeographicSpace; }

int lineBreakClassOf(char32_t c) { return u_getIntPropertyValue(static_cast<UChar32>(c), UCHAR_LINE_BREAK); }

// The iterators of one locale: phrase (or word) boundaries, the
// character-level fallback for a phrase wider than the box (Japanese only;
// strict, so it never breaks before small kana), and grapheme clusters.
struct Breakers {
    std::unique_ptr<icu::BreakIterator> phrases;
    std::unique_ptr<icu::BreakIterator> characters;
    std::unique_ptr<icu::BreakIterator> graphemes;
    bool japanese = false;
};

std::unique_ptr<icu::BreakIterator> lineIterator(const icu::Locale& locale) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> iterator(icu::BreakIterator::createLineInstance(locale, status));
    if (U_FAILURE(status)) return nullptr;
    return iterator;
}

const Breakers& breakersFor(std::string_view localeName) {
    thread_local std::map<std::string, Breakers, std::less<>> known;
    if (auto found = known.find(localeName); found != known.end()) return found->second;
    const std::string name(localeName);
    const icu::Locale locale(name.c_str());
    Breakers breakers;
    breakers.japanese = TextLayout::japaneseRules(localeName);
    breakers.phrases = lineIterator(locale);
    if (!breakers.phrases) {
        logOnce("cannot break lines by the locale \"" + name + "\"; breaking by Unicode's default rules");
        breakers.phrases = lineIterator(icu::Locale::getRoot());
    }
    if (breakers.japanese) breakers.characters = lineIterator(icu::Locale("ja@lb=strict"));
    UErrorCode status = U_ZERO_ERROR;
    breakers.graphemes.reset(icu::BreakIterator::createCharacterInstance(locale, status));
    if (U_FAILURE(status)) breakers.graphemes.reset();
    return known.emplace(name, std::move(breakers)).first->second;
}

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
        glyphs.push_back({sequence.valid() ? sequence.code : kReplacementCharacter, i, i + length});
        i += length;
    }
    return glyphs;
}

class ParagraphBreaker {
public:
    ParagraphBreaker(std::string_view paragraph, float maxWidth, const TextMeasure& measure, const Breakers& breakers)
        : paragraph_(paragraph),
          glyphs_(decode(paragraph)),
          maxWidth_(maxWidth),
          measure_(measure),
          japanese_(breakers.japanese) {
        // The measure and ICU see the text as valid UTF-8 and UTF-16, so
        // their counts and offsets map back to glyphs one to one.
        icu::UnicodeString utf16;
        std::vector<std::size_t> glyphAt;  // UTF-16 offset -> glyph index
        for (std::size_t i = 0; i < glyphs_.size(); ++i) {
            cleanOffsets_.push_back(clean_.size());
            appendUtf8(clean_, glyphs_[i].code);
            glyphAt.resize(static_cast<std::size_t>(utf16.length()) + 1, i);
            glyphAt.back() = i;
            utf16.append(static_cast<UChar32>(glyphs_[i].code));
        }
        cleanOffsets_.push_back(clean_.size());
        glyphAt.resize(static_cast<std::size_t>(utf16.length()) + 1, glyphs_.size());
        glyphAt.back() = glyphs_.size();

        icuPhrase_ = opportunities(breakers.phrases.get(), utf16, glyphAt);
        characterBreak_ = opportunities(breakers.characters.get(), utf16, glyphAt);
        clusterBreak_ = opportunities(breakers.graphemes.get(), utf16, glyphAt);
        if (!breakers.graphemes) std::fill(clusterBreak_.begin(), clusterBreak_.end(), true);
        if (japanese_) {
            for (std::size_t i = 1; i < glyphs_.size(); ++i) {
                if (keepsTogether(i)) icuPhrase_[i] = characterBreak_[i] = false;
            }
        }
        phraseBreak_ = icuPhrase_;
        if (japanese_) {
            std::size_t phraseStart = 0;
            for (std::size_t i = 1; i < glyphs_.size(); ++i) {
                if (!icuPhrase_[i]) continue;
                if (endsWithItsKana(i) || !endsAPhrase(i)) phraseBreak_[i] = false;
                if (loneKana(phraseStart, i)) {
                    // After a closing bracket it is a particle (」と): it
                    // stays with the quote; otherwise with what follows.
                    const bool afterQuote =
                        phraseStart > 0 && u_charType(static_cast<UChar32>(glyphs_[phraseStart - 1].code)) ==
                                               U_END_PUNCTUATION;
                    phraseBreak_[afterQuote ? phraseStart : i] = false;
                }
                phraseStart = i;
            }
        }
    }

    void appendLines(std::vector<std::string>& lines) const {
        if (glyphs_.empty()) {
            lines.emplace_back();
            return;
        }
        std::vector<Range> ranges;
        std::size_t start = 0;
        while (start < glyphs_.size()) {
            const std::size_t fitEnd = std::min(glyphs_.size(), start + measure_.fit(clean(start), maxWidth_));
            Range range{start, 0, Level::phrase};
            if (trimmedEnd(start, glyphs_.size()) <= fitEnd) {
                range.end = glyphs_.size();
            } else {
                range.end = breakPoint(start, fitEnd, range.level);
            }
            ranges.push_back(range);
            start = skipSpaces(range.end);
        }
        if (japanese_) avoidShortLastLine(ranges);
        for (const Range& range : ranges) lines.emplace_back(text(range.start, range.end));
    }

private:
    // What a line's end is: a phrase boundary, one of ICU's that ours
    // joined, a character break inside a phrase wider than the box, or a cut.
    enum class Level { phrase, icuPhrase, character, cluster };

    struct Range {
        std::size_t start;
        std::size_t end;
        Level level;
    };

    // Where ICU allows a break before glyph i (0 < i < size).
    static std::vector<bool> opportunities(icu::BreakIterator* iterator, const icu::UnicodeString& utf16,
                                           const std::vector<std::size_t>& glyphAt) {
        std::vector<bool> allowed(glyphAt.back() + 1, false);
        if (!iterator) return allowed;
        iterator->setText(utf16);
        for (int32_t at = iterator->next(); at != icu::BreakIterator::DONE; at = iterator->next()) {
            allowed[glyphAt[static_cast<std::size_t>(at)]] = true;
        }
        // The iterator keeps a reference to the text; leave it on none.
        static const icu::UnicodeString nothing;
        iterator->setText(nothing);
        return allowed;
    }

    // Japanese rules: no closing mark first on a line, no opening one last.
    bool keepsTogether(std::size_t i) const {
        return TextLayout::forbiddenAtLineStart(glyphs_[i].code) ||
               TextLayout::forbiddenAtLineEnd(glyphs_[i - 1].code);
    }

    // Nor beside a single hiragana standing alone between two breaks
    // (お|星さま, せ|なかに, 」|と|): ICU's dictionary found no word there.
    bool loneKana(std::size_t phraseStart, std::size_t i) const {
        return i - phraseStart == 1 && scriptOf(glyphs_[phraseStart].code) == USCRIPT_HIRAGANA &&
               !isSpace(glyphs_[i].code);
    }

    // Where ICU's phrases part two hiragana, the ones after a particle or a
    // verb's or adjective's ending (の|, を|, て|, い|) are phrase ends; the
    // others mostly part a word written in kana (しま|いました, 見せ|て) and
    // serve only when a line has no better break. So do these:
    // A kanji word stays whole (横|切り, 本|アプリ), the polite お and ご stay with the
    // kanji word they begin (お|星さま), and a て-form with the いる after
    // it (見て|いる).
    bool endsAPhrase(std::size_t i) const {
        static constexpr std::u32string_view kPhraseEnds = U"はがをにでとのもへやよねかなてりらいくたしばずさ";
        const char32_t before = glyphs_[i - 1].code;
        const char32_t after = glyphs_[i].code;
        if (scriptOf(after) == USCRIPT_HAN) {
            return before != U'お' && before != U'ご' && scriptOf(before) != USCRIPT_HAN;
        }
        if (scriptOf(after) == USCRIPT_KATAKANA) return scriptOf(before) != USCRIPT_HAN;
        if (scriptOf(after) != USCRIPT_HIRAGANA || scriptOf(before) != USCRIPT_HIRAGANA) return true;
        if (after == U'い' && (before == U'て' || before == U'で')) return false;
        return kPhraseEnds.find(before) != std::u32string_view::npos;
    }

    // A phrase never ends between a kanji or katakana word and the kana
    // written after it (見つけた, アプリが): ICU's dictionary sometimes
    // parts them (見|つけた, 転|がり), which reads as a broken word.
    bool endsWithItsKana(std::size_t i) const {
        if (scriptOf(glyphs_[i].code) != USCRIPT_HIRAGANA) return false;
        const char32_t before = glyphs_[i - 1].code;
        const UScriptCode script = scriptOf(before);
        return script == USCRIPT_HAN || script == USCRIPT_KATAKANA || before == U'ー' || before == U'ｰ';
    }

    static UScriptCode scriptOf(char32_t c) {
        UErrorCode status = U_ZERO_ERROR;
        const UScriptCode script = uscript_getScript(static_cast<UChar32>(c), &status);
        return U_FAILURE(status) ? USCRIPT_COMMON : script;
    }

    std::size_t skipSpaces(std::size_t i) const {
        while (i < glyphs_.size() && isSpace(glyphs_[i].code)) ++i;
        return i;
    }

    std::size_t trimmedEnd(std::size_t start, std::size_t end) const {
        while (end > start && isSpace(glyphs_[end - 1].code)) --end;
        return end;
    }

    // The valid UTF-8 of the glyphs from `start` to the paragraph's end.
    std::string_view clean(std::size_t start) const {
        return std::string_view(clean_).substr(cleanOffsets_[start]);
    }
    std::string_view clean(std::size_t start, std::size_t end) const {
        return std::string_view(clean_).substr(cleanOffsets_[start], cleanOffsets_[end] - cleanOffsets_[start]);
    }

    // Glyphs [start, end) without the spaces at their end, as written.
    std::string_view text(std::size_t start, std::size_t end) const {
        end = trimmedEnd(start, end);
        if (end == start) return {};
        return paragraph_.substr(glyphs_[start].begin, glyphs_[end - 1].end - glyphs_[start].begin);
    }

    // The last break in (start, fitEnd] among `allowed`, counting a line's
    // trailing spaces as fitting; 0 when there is none.
    std::size_t lastBreak(const std::vector<bool>& allowed, std::size_t start, std::size_t fitEnd) const {
        const std::size_t from = std::min(glyphs_.size() - 1, skipSpaces(fitEnd));
        for (std::size_t i = from; i > start; --i) {
            if (allowed[i] && trimmedEnd(start, i) <= fitEnd && trimmedEnd(start, i) > start) return i;
        }
        return 0;
    }

    // Where to end a line that starts at `start` when glyphs [start, fitEnd)
    // fit and one more does not.
    std::size_t breakPoint(std::size_t start, std::size_t fitEnd, Level& level) const {
        // The phrases, then ICU's own where ours joined some into one too
        // wide; a phrase wider than the box is cut where characters may
        // part, then anywhere between characters the rules allow.
        for (Level tried : {Level::phrase, Level::icuPhrase, Level::character}) {
            if (std::size_t at = lastBreak(breaks(tried), start, fitEnd)) {
                level = tried;
                return at;
            }
        }
        level = Level::cluster;
        for (std::size_t i = fitEnd; i > start; --i) {
            if (i < glyphs_.size() && clusterBreak_[i] && !(japanese_ && keepsTogether(i))) return i;
        }
        // Nothing fits inside the box: one character, and the closing marks
        // after it hang past the box's edge rather than start the next line.
        std::size_t end = std::max(fitEnd, start + 1);
        while (end < glyphs_.size() && !clusterBreak_[end]) ++end;
        while (end < glyphs_.size() && japanese_ && TextLayout::forbiddenAtLineStart(glyphs_[end].code)) ++end;
        return end;
    }

    const std::vector<bool>& breaks(Level level) const {
        switch (level) {
            case Level::phrase: return phraseBreak_;
            case Level::icuPhrase: return icuPhrase_;
            default: return characterBreak_;
        }
    }

    // Break the line before a last line of one or two characters as little
    // earlier as makes the last line three characters long, where that line
    // may break (between phrases, for a line that ended between phrases),
    // when the longer last line still fits.
    void avoidShortLastLine(std::vector<Range>& ranges) const {
        if (ranges.size() < 2) return;
        Range& before = ranges[ranges.size() - 2];
        Range& last = ranges.back();
        if (trimmedEnd(last.start, last.end) - last.start >= kShortestLastLine) return;
        const std::vector<bool>& allowed = breaks(before.level);
        for (std::size_t gap = before.end - 1; gap > before.start; --gap) {
            if (!allowed[gap]) continue;
            const std::size_t newStart = skipSpaces(gap);
            if (trimmedEnd(newStart, last.end) - newStart < kShortestLastLine) continue;
            if (measure_.width(clean(newStart, trimmedEnd(newStart, last.end))) > maxWidth_) return;
            before.end = gap;
            last.start = newStart;
            return;
        }
    }

    std::string_view paragraph_;
    std::vector<Glyph> glyphs_;
    std::string clean_;
    std::vector<std::size_t> cleanOffsets_;  // glyph index -> byte offset in clean_
    std::vector<bool> phraseBreak_;  // ICU's phrase breaks less the ones we undo
    std::vector<bool> icuPhrase_;
    std::vector<bool> characterBreak_;
    std::vector<bool> clusterBreak_;
    float maxWidth_;
    const TextMeasure& measure_;
    bool japanese_;
};

}  // namespace

bool TextLayout::japaneseRules(std::string_view locale) {
    const std::string name(locale);
    return std::string_view(icu::Locale(name.c_str()).getLanguage()) == "ja";
}

bool TextLayout::forbiddenAtLineStart(char32_t c) {
    switch (lineBreakClassOf(c)) {
        case U_LB_CLOSE_PUNCTUATION:       // 」』）】
        case U_LB_CLOSE_PARENTHESIS:       // ) ]
        case U_LB_EXCLAMATION:             // ！？
        case U_LB_INFIX_NUMERIC:           // ， ． : ;
        case U_LB_NONSTARTER:              // ・ 々 ゝ 〜
        case U_LB_CONDITIONAL_JAPANESE_STARTER:  // っ ゃ ァ ー
            return true;
        case U_LB_QUOTATION:  // ’ ” close, ‘ “ open
            return u_charType(static_cast<UChar32>(c)) == U_FINAL_PUNCTUATION;
        default:
            return false;
    }
}

bool TextLayout::forbiddenAtLineEnd(char32_t c) {
    switch (lineBreakClassOf(c)) {
        case U_LB_OPEN_PUNCTUATION:  // 「『（【 ( [
            return true;
        case U_LB_QUOTATION:
            return u_charType(static_cast<UChar32>(c)) == U_INITIAL_PUNCTUATION;
        default:
            return false;
    }
}

std::vector<std::string> TextLayout::breakLines(std::string_view text, float maxWidth, const TextMeasure& measure,
                                                std::string_view locale) {
    std::vector<std::string> lines;
    const Breakers* breakers = maxWidth > 0 ? &breakersFor(locale) : nullptr;
    std::size_t start = 0;
    while (true) {
        std::size_t newline = text.find('\n', start);
        std::string_view paragraph = text.substr(start, newline == std::string_view::npos ? text.size() - start
                                                                                         : newline - start);
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
        if (breakers) {
            ParagraphBreaker(paragraph, maxWidth, measure, *breakers).appendLines(lines);
        } else {
            lines.emplace_back(paragraph);
        }
        if (newline == std::string_view::npos) break;
        start = newline + 1;
    }
    return lines;
}

}  // namespace engine
