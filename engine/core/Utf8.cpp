// The lead byte says how long the sequence is and narrows the range of its
// second byte; that range is what rules out overlong forms (E0, F0), the
// surrogates (ED) and code points past U+10FFFF (F4).
#include "engine/core/Utf8.h"

namespace engine {

// Builds the code point six bits at a time: for E2 82 AC the lead gives 2, then 0x82, then 0x20AC
// (length 3). A failure returns length 0, so a caller walking text must step on by itself.
Utf8Sequence decodeUtf8(std::string_view text, std::size_t offset) {
    if (offset >= text.size()) return {};
    // Plain char may be signed, and bytes from 0x80 up would then compare as negative.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[offset + k]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return {lead, 1};
    std::size_t length = 0;
    char32_t code = 0;
    unsigned char minSecond = 0x80;
    unsigned char maxSecond = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0Fu;
        // E0 9F BF would spell U+07FF, which fits in two bytes; ED A0 80 would spell U+D800.
        if (lead == 0xE0) minSecond = 0xA0;
        if (lead == 0xED) maxSecond = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07u;
        if (lead == 0xF0) minSecond = 0x90;
        if (lead == 0xF4) maxSecond = 0x8F;
    } else {
        return {};  // a continuation byte, C0/C1 (always overlong) or F5 and above
    }
    // A sequence cut off by the end of the text is refused before its missing bytes are read.
    if (offset + length > text.size()) return {};
    if (byte(1) < minSecond || byte(1) > maxSecond) return {};
    for (std::size_t k = 1; k < length; ++k) {
        if (byte(k) < 0x80 || byte(k) > 0xBF) return {};
        code = (code << 6) | (byte(k) & 0x3Fu);
    }
    return {code, length};
}

void appendUtf8(std::string& out, char32_t code) {
    // Replaced before the size is chosen, so the branches below see only encodable code points.
    if ((code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) code = kReplacementCharacter;
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        // U+00E9 becomes C3 A9: the top bits (3) go in the lead, the low six (0x29) in the next
        // byte.
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

std::string validUtf8(std::string_view text) {
    std::string out;
    // Only a first guess: a bad byte grows to the three bytes of U+FFFD.
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const Utf8Sequence sequence = decodeUtf8(text, i);
        if (sequence.valid()) {
            out.append(text.substr(i, sequence.length));
            i += sequence.length;
        } else {
            appendUtf8(out, kReplacementCharacter);
            // Steps over one byte only, so text right after a broken sequence survives: E2 82 41
            // gives two U+FFFD and then "A".
            ++i;
        }
    }
    return out;
}

}  // namespace engine
