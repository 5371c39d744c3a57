// Strict UTF-8, the one decoder every part of the engine walks text with
// (line breaking, the headless dumps, the tests' JSON reader). A sequence is
// valid only in its shortest form, outside the surrogates and up to U+10FFFF;
// anything else is taken one byte at a time as not valid.
//
//   for (std::size_t i = 0; i < text.size();) {
//       const engine::Utf8Sequence s = engine::decodeUtf8(text, i);
//       if (!s.valid()) { ... one bad byte ... ; ++i; continue; }
//       use(s.code);
//       i += s.length;
//   }
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

struct Utf8Sequence {
    char32_t code = kReplacementCharacter;
    std::size_t length = 0;  // bytes taken; 0 when the bytes at that offset are not valid UTF-8
    bool valid() const { return length != 0; }
};

// The code point whose sequence starts at `text[offset]`.
Utf8Sequence decodeUtf8(std::string_view text, std::size_t offset);

// Appends `code` in UTF-8; code points that cannot be encoded (surrogates,
// past U+10FFFF) append U+FFFD.
void appendUtf8(std::string& out, char32_t code);

// `text` with every byte that does not start or belong to a valid sequence
// replaced by U+FFFD.
std::string validUtf8(std::string_view text);

}  // namespace engine
