// JSON text building: commas, indentation, escaping and number formatting.
#include "engine/platform/JsonWriter.h"

#include <array>
#include <charconv>
#include <cmath>

namespace engine {

namespace {

// Builds JSON text directly in out_ as the calls arrive, keeping no document in memory. Each key,
// value and opening bracket first goes through beforeValue, which adds the comma, line break and
// indentation that the position needs. That position is held in levels_, a stack of the open
// containers, and in afterKey_, set between a key and its value. Text once written is not
// revisited, so callers must make the calls in document order and match each begin with its end.
constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";  // U+FFFD

// Length of the valid UTF-8 sequence starting at `text[i]`, or 0 when the
// bytes there are not one (overlong forms, surrogates and values past
// U+10FFFF included).
std::size_t validSequenceLength(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    std::size_t length;
    unsigned char minSecond = 0x80;
    unsigned char maxSecond = 0xBF;
    if (lead < 0x80) return 1;
    // C0 and C1 are left out because they could only start overlong forms of values below 0x80.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) minSecond = 0xA0;  // overlong
        if (lead == 0xED) maxSecond = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) minSecond = 0x90;  // overlong
        if (lead == 0xF4) maxSecond = 0x8F;  // past U+10FFFF
    } else {
        return 0;
    }
    // Comes before the later bytes are read, so a sequence cut off at the end of the text counts
    // as invalid instead of reading past it.
    if (i + length > text.size()) return 0;
    // Only the second byte has limits that depend on the lead. ED A0 80, a surrogate, fails here
    // because A0 is above 9F.
    if (byte(i + 1) < minSecond || byte(i + 1) > maxSecond) return 0;
    for (std::size_t k = 2; k < length; ++k) {
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
    }
    return length;
}

void appendEscaped(std::string& out, std::string_view text) {
    out += '"';
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        const auto u = static_cast<unsigned char>(c);
        switch (c) {
            case '"': out += "\\\""; ++i; continue;
            case '\\': out += "\\\\"; ++i; continue;
            case '\n': out += "\\n"; ++i; continue;
            case '\r': out += "\\r"; ++i; continue;
            case '\t': out += "\\t"; ++i; continue;
            case '\b': out += "\\b"; ++i; continue;
            case '\f': out += "\\f"; ++i; continue;
            default: break;
        }
        if (u < 0x20) {
            static constexpr char kHex[] = "0123456789abcdef";
            out += "\\u00";
            out += kHex[u >> 4];
            out += kHex[u & 0xF];
            ++i;
            continue;
        }
        const std::size_t length = validSequenceLength(text, i);
        if (length == 0) {
            out += kReplacementCharacter;
            // Skips a single byte, so a valid character right after a bad one is kept. ED A0 80
            // becomes three replacement characters.
            ++i;
        } else {
            out.append(text.substr(i, length));
            i += length;
        }
    }
    out += '"';
}

template <class Number>
void appendNumber(std::string& out, Number number) {
    if (!std::isfinite(number)) {
        out += "null";  // JSON has no infinities or NaN
        return;
    }
    if (number == 0) number = 0;  // no "-0"
    std::array<char, 64> buffer{};
    // Number stays float or double so that to_chars picks the shortest text for that type: the
    // float 0.1 is written "0.1", where widening it first would give 0.10000000149011612.
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), number);
    out.append(buffer.data(), result.ptr);
}

}  // namespace

std::string JsonWriter::quoted(std::string_view text) {
    std::string out;
    appendEscaped(out, text);
    return out;
}

void JsonWriter::newline() {
    out_ += '\n';
    out_.append(levels_.size() * 2, ' ');
}

void JsonWriter::beforeValue() {
    // A value after its key stays on the key's line, so only the flag is cleared. The comma
    // between two members was already written when key itself came through here.
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (levels_.empty()) return;
    Level& level = levels_.back();
    if (!level.empty) out_ += ',';
    level.empty = false;
    newline();
}

void JsonWriter::close(char bracket) {
    if (levels_.empty()) return;
    const bool wasEmpty = levels_.back().empty;
    // The level is removed before the line break so that the bracket lines up with the line that
    // opened it. An empty container skips the break and closes as {} or [].
    levels_.pop_back();
    if (!wasEmpty) newline();
    out_ += bracket;
    if (levels_.empty()) out_ += '\n';
}

JsonWriter& JsonWriter::beginObject() {
    beforeValue();
    out_ += '{';
    // Pushed after beforeValue, so the comma and indentation of the bracket belong to the
    // enclosing level and not to the new one.
    levels_.push_back({true});
    return *this;
}

JsonWriter& JsonWriter::endObject() {
    close('}');
    return *this;
}

JsonWriter& JsonWriter::beginArray() {
    beforeValue();
    out_ += '[';
    levels_.push_back({false});
    return *this;
}

JsonWriter& JsonWriter::endArray() {
    close(']');
    return *this;
}

JsonWriter& JsonWriter::key(std::string_view name) {
    beforeValue();
    appendEscaped(out_, name);
    out_ += ": ";
    afterKey_ = true;
    return *this;
}

JsonWriter& JsonWriter::value(std::string_view text) {
    beforeValue();
    appendEscaped(out_, text);
    return *this;
}

JsonWriter& JsonWriter::value(bool flag) {
    beforeValue();
    out_ += flag ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::value(std::int64_t number) {
    beforeValue();
    out_ += std::to_string(number);
    return *this;
}

JsonWriter& JsonWriter::value(float number) {
    beforeValue();
    appendNumber(out_, number);
    return *this;
}

JsonWriter& JsonWriter::value(double number) {
    beforeValue();
    appendNumber(out_, number);
    return *this;
}

JsonWriter& JsonWriter::null() {
    beforeValue();
    out_ += "null";
    return *this;
}

}  // namespace engine
