// Breaks UTF-8 text into lines that fit a width, for labels with a box, by
// the rules of a language (an ICU locale). Japanese ("ja@lw=phrase") breaks
// between phrases (「庭の|すみで|見つけた、」: ICU's phrases, with a kanji or
// katakana word kept with the kana written after it), keeps closing marks,
// small kana and the prolonged sound mark off a line's start and opening
// brackets off its end, and does not end a paragraph in a line of one or
// two characters where breaking the line before it earlier avoids it. English ("en")
// breaks at spaces and after hyphens. Only a phrase or word wider than the
// box is cut between characters. "\n" always starts a new line.
//
//   auto lines = engine::TextLayout::breakLines(text, 400, font, "ja@lw=phrase");
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// How wide text is, in the units of the box width.
class TextMeasure {
public:
    virtual ~TextMeasure() = default;
    // Width of one line.
    virtual float width(std::string_view utf8) const = 0;
    // How many code points at the start of `utf8` (valid UTF-8) fit in
    // `maxWidth`: one call measures a whole line.
    virtual std::size_t fit(std::string_view utf8, float maxWidth) const = 0;
};

class TextLayout {
public:
    // The lines of `text`; with `maxWidth` <= 0 only explicit newlines
    // break. Spaces at a wrapped line's end are dropped. `measure.fit` is
    // asked once per line, `measure.width` at most once per paragraph.
    static std::vector<std::string> breakLines(std::string_view text, float maxWidth, const TextMeasure& measure,
                                               std::string_view locale);

    // Whether `locale` breaks by the Japanese rules above.
    static bool japaneseRules(std::string_view locale);
    // Whether the code point may not begin a line (Japanese rules): closing
    // brackets and quotes, 、。！？, small kana, ー, iteration marks.
    static bool forbiddenAtLineStart(char32_t c);
    // Whether the code point may not end a line: opening brackets and quotes.
    static bool forbiddenAtLineEnd(char32_t c);
};

}  // namespace engine
