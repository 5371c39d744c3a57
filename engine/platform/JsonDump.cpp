// The library escapes strings and writes integers and literals; the layout is
// ours only because its float text ("320.0", "0.0001") differs from the
// dumps' ("320", "1e-04").
#include "engine/platform/JsonDump.h"

#include "engine/core/Utf8.h"

#include <array>
#include <charconv>
#include <cmath>

namespace engine {

namespace {

// Turns a JsonDocument into indented text by walking it recursively and appending to one string
// that dumpJson creates. Strings and keys have invalid UTF-8 replaced before the library escapes
// them, because its dump throws on such bytes by default; floats are formatted here, and other
// scalars are left to the library.
void writeString(std::string& out, const std::string& text) { out += JsonDocument(validUtf8(text)).dump(); }

void writeFloat(std::string& out, float number) {
    if (!std::isfinite(number)) {
        out += "null";  // JSON has no infinities or NaN
        return;
    }
    if (number == 0) number = 0;  // no "-0"
    std::array<char, 32> buffer{};
    // Without a precision, to_chars gives the shortest text that reads back as the same float,
    // which fits well within 32 characters.
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), number);
    out.append(buffer.data(), result.ptr);
}

void write(std::string& out, const JsonDocument& value, std::size_t depth) {
    if (value.is_object() || value.is_array()) {
        const bool object = value.is_object();
        if (value.empty()) {
            out += object ? "{}" : "[]";
            return;
        }
        out += object ? '{' : '[';
        // The first item gets only a line break and later ones a comma too, so no comma trails the
        // last. Items of the outermost container are indented 2 spaces, those one level down 4.
        const char* separator = "\n";
        for (auto item = value.begin(); item != value.end(); ++item) {
            out += separator;
            separator = ",\n";
            out.append((depth + 1) * 2, ' ');
            if (object) {
                writeString(out, item.key());
                out += ": ";
            }
            write(out, item.value(), depth + 1);
        }
        out += '\n';
        out.append(depth * 2, ' ');
        out += object ? '}' : ']';
    } else if (value.is_string()) {
        writeString(out, value.get_ref<const std::string&>());
    } else if (value.is_number_float()) {
        writeFloat(out, value.get<float>());
    } else {
        out += value.dump();
    }
}

}  // namespace

std::string dumpJson(const JsonDocument& document) {
    std::string out;
    write(out, document, 0);
    out += '\n';
    return out;
}

}  // namespace engine
