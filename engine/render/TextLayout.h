// Breaks UTF-8 text into lines that fit a width, for labels with a box.
// Japanese text may break between any two characters, except that no line
// starts with closing marks, small kana or the prolonged sound mark
// (、。」ー っ …) and none ends with an opening bracket (「（ …). Latin words
// break only at spaces unless a single word is wider than the box. "\n" always
// starts a new line. A paragraph does not end in a line of one or two
// characters where breaking the line before it earlier avoids it.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class TextLayout {
public:
    // Width of one line of text, in the same units as the box width.
    using Measure = std::function<float(std::string_view)>;

    // The lines of `text`; with `maxWidth` <= 0 only explicit newlines break.
    // Spaces at a wrapped line's end are dropped.
    static std::vector<std::string> breakLines(std::string_view text, float maxWidth, const Measure& measure);

    // Whether the code point may not begin a line.
    static bool forbiddenAtLineStart(char32_t c);
    // Whether the code point may not end a line.
    static bool forbiddenAtLineEnd(char32_t c);
    // Whether a line may break between any two such characters.
    static bool isCjk(char32_t c);
};

}  // namespace engine
