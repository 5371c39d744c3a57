// Whether a text holds Japanese writing: kana, kanji, the CJK marks and the
// full-width forms. English texts of the game may hold none of it, except
// in hashtags, which stay as they are in every language.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Utf8.h"

namespace testsupport {

inline bool isJapaneseCharacter(char32_t c) {
    return (c >= 0x3000 && c <= 0x30FF)      // CJK marks, hiragana, katakana
           || (c >= 0x31F0 && c <= 0x31FF)   // katakana extensions
           || (c >= 0x3400 && c <= 0x4DBF)   // kanji, extension A
           || (c >= 0x4E00 && c <= 0x9FFF)   // kanji
           || (c >= 0xF900 && c <= 0xFAFF)   // compatibility kanji
           || (c >= 0xFF00 && c <= 0xFFEF);  // full- and half-width forms
}

// `text` without its hashtags ("#ポメレル" up to the next space or end).
inline std::string withoutHashtags(std::string_view text) {
    std::string out;
    bool inTag = false;
    for (char c : text) {
        if (c == '#') inTag = true;
        if (inTag && (c == ' ' || c == '\n')) inTag = false;
        if (!inTag) out += c;
    }
    return out;
}

// The first Japanese character of `text` in UTF-8, or "" when it has none.
inline std::string firstJapanese(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const engine::Utf8Sequence s = engine::decodeUtf8(text, i);
        if (!s.valid()) {
            ++i;
            continue;
        }
        if (isJapaneseCharacter(s.code)) return std::string(text.substr(i, s.length));
        i += s.length;
    }
    return "";
}

}  // namespace testsupport
