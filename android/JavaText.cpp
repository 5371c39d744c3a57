// Plain UTF-8 is read with the engine's strict decoder; the modified form,
// which carries surrogate halves and a two-byte zero the strict decoder
// refuses, has a small reader of its own.
#include "android/JavaText.h"

#include "engine/core/Utf8.h"

#include <cstdint>
#include <optional>

namespace platform {

namespace {

// A surrogate half as the three bytes modified UTF-8 gives it.
void appendHalf(std::string& out, char32_t half) {
    out += static_cast<char>(0xE0 | (half >> 12));
    out += static_cast<char>(0x80 | ((half >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (half & 0x3F));
}

// One unit of modified UTF-8 at `at` (a character or a surrogate half, one to
// three bytes), advancing `at`; nullopt for a malformed byte, which is skipped.
std::optional<char32_t> readModified(std::string_view text, std::size_t& at) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const std::uint8_t lead = byte(at);
    std::size_t length = 0;
    char32_t c = 0;
    if (lead < 0x80) {
        ++at;
        return lead;
    }
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        c = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        c = lead & 0x0F;
    } else {
        ++at;
        return std::nullopt;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (at + i >= text.size() || (byte(at + i) & 0xC0) != 0x80) {
            ++at;
            return std::nullopt;
        }
        c = (c << 6) | (byte(at + i) & 0x3F);
    }
    // Shortest forms only, but for the two-byte zero.
    const bool shortest = length == 2 ? (c >= 0x80 || c == 0) : c >= 0x800;
    if (!shortest) {
        ++at;
        return std::nullopt;
    }
    at += length;
    return c;
}

bool isHighHalf(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowHalf(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

}  // namespace

std::string toModifiedUtf8(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        const engine::Utf8Sequence s = engine::decodeUtf8(utf8, at);
        at += s.valid() ? s.length : 1;
        const char32_t c = s.valid() ? s.code : engine::kReplacementCharacter;
        if (c == 0) {
            out += "\xC0\x80";
        } else if (c >= 0x10000) {
            appendHalf(out, 0xD800 + ((c - 0x10000) >> 10));
            appendHalf(out, 0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            engine::appendUtf8(out, c);
        }
    }
    return out;
}

std::string fromModifiedUtf8(std::string_view modified) {
    std::string out;
    out.reserve(modified.size());
    for (std::size_t at = 0; at < modified.size();) {
        std::optional<char32_t> c = readModified(modified, at);
        if (c && isHighHalf(*c)) {
            std::size_t next = at;
            const std::optional<char32_t> low = next < modified.size() ? readModified(modified, next) : std::nullopt;
            if (low && isLowHalf(*low)) {
                c = 0x10000 + ((*c - 0xD800) << 10) + (*low - 0xDC00);
                at = next;
            }
        }
        // appendUtf8 turns an unpaired half into U+FFFD.
        engine::appendUtf8(out, c.value_or(engine::kReplacementCharacter));
    }
    return out;
}

}  // namespace platform
