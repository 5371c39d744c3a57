// Lenient reading of property-list values: the game asks for the type it
// expects and gets that type's default when the list holds something else.
#include "engine/core/Value.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>

namespace engine {

namespace {

// One null for the whole run, so failed lookups can return a reference that does not dangle.
const Value& nullValue() {
    static const Value null;
    return null;
}

// The result is a view into the caller's text and lives no longer than that; blank text gives an
// empty view, which both parsers below refuse.
std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// The whole (trimmed) text as an integer, or nothing.
std::optional<std::int64_t> parseInt(std::string_view text) {
    text = trimmed(text);
    // std::from_chars takes no leading plus sign, so it is dropped first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    std::int64_t result = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), result);
    // The number must reach the end of the text: "12px" is nothing, not 12. Integers beyond 64
    // bits also end here.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return result;
}

// The whole (trimmed) text as a finite real, or nothing.
std::optional<double> parseReal(std::string_view text) {
    text = trimmed(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double result = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), result);
    // from_chars also accepts "inf" and "nan"; the finite check turns them away.
    if (error != std::errc() || end != text.data() + text.size() || text.empty() || !std::isfinite(result)) {
        return std::nullopt;
    }
    return result;
}

// Reals outside the integer range (or NaN) would be undefined to convert.
std::int64_t clampToInt(double d) {
    if (std::isnan(d)) return 0;
    // The largest double below 2^63. Doubles strictly between the two limits convert without
    // overflow, and the infinities land on the integer limits.
    constexpr double kMax = 9.2233720368547748e18;
    if (d >= kMax) return std::numeric_limits<std::int64_t>::max();
    if (d <= -kMax) return std::numeric_limits<std::int64_t>::min();
    // The cast drops the fraction towards zero: 2.9 gives 2 and -2.9 gives -2.
    return static_cast<std::int64_t>(d);
}

}  // namespace

Value::Value(const Value& other) = default;
// A moved-from value keeps its type, so it does not turn null. Being noexcept lets a growing
// ValueArray move its elements instead of copying whole trees.
Value::Value(Value&& other) noexcept = default;
Value& Value::operator=(const Value& other) = default;
Value& Value::operator=(Value&& other) noexcept = default;
Value::~Value() = default;

bool Value::asBool() const {
    if (const bool* b = std::get_if<bool>(&data_)) return *b;
    if (const std::int64_t* i = std::get_if<std::int64_t>(&data_)) return *i != 0;
    if (const double* d = std::get_if<double>(&data_)) return *d != 0;
    if (const std::string* s = std::get_if<std::string>(&data_)) {
        const std::string_view text = trimmed(*s);
        // The words are matched exactly, so "True" is not among them. Other text counts as true
        // only if it is a non-zero number: "0.0" and "no" are both false.
        if (text == "true" || text == "YES" || text == "yes") return true;
        if (auto number = parseReal(text)) return *number != 0;
    }
    return false;
}

std::int64_t Value::asInt() const {
    if (const std::int64_t* i = std::get_if<std::int64_t>(&data_)) return *i;
    if (const double* d = std::get_if<double>(&data_)) return clampToInt(*d);
    if (const bool* b = std::get_if<bool>(&data_)) return *b ? 1 : 0;
    if (const std::string* s = std::get_if<std::string>(&data_)) {
        // The integer parse goes first because a double cannot hold every 64-bit integer exactly.
        // The real parse then catches the rest: "3.7" gives 3, and "9223372036854775808", one past
        // the range, is clamped to the maximum.
        if (auto number = parseInt(*s)) return *number;
        if (auto real = parseReal(*s)) return clampToInt(*real);
    }
    return 0;
}

double Value::asReal() const {
    if (const double* d = std::get_if<double>(&data_)) return *d;
    if (const std::int64_t* i = std::get_if<std::int64_t>(&data_)) return static_cast<double>(*i);
    if (const bool* b = std::get_if<bool>(&data_)) return *b ? 1.0 : 0.0;
    if (const std::string* s = std::get_if<std::string>(&data_)) {
        // Text that is no finite number falls through to 0.
        if (auto real = parseReal(*s)) return *real;
    }
    return 0;
}

std::string Value::asString() const {
    if (const std::string* s = std::get_if<std::string>(&data_)) return *s;
    if (const std::int64_t* i = std::get_if<std::int64_t>(&data_)) return std::to_string(*i);
    if (const double* d = std::get_if<double>(&data_)) {
        char buffer[32];
        // Fifteen significant digits keep 0.1 as "0.1" and write 2.0 as "2". Even with sign and
        // exponent the text fits the buffer.
        std::snprintf(buffer, sizeof buffer, "%.15g", *d);
        return buffer;
    }
    if (const bool* b = std::get_if<bool>(&data_)) return *b ? "true" : "false";
    // Null, arrays and dictionaries read as empty text.
    return {};
}

const ValueArray& Value::asArray() const {
    // Static because a reference is returned; a local empty array would be gone by the time the
    // caller used it.
    static const ValueArray empty;
    if (const ValueArray* a = std::get_if<ValueArray>(&data_)) return *a;
    return empty;
}

const ValueDictionary& Value::asDictionary() const {
    static const ValueDictionary empty;
    if (const ValueDictionary* d = std::get_if<ValueDictionary>(&data_)) return *d;
    return empty;
}

// Looks up with find, so a missing key is not added. Since the null value answers a lookup with
// null again, chains such as v["a"]["b"] need no check in between.
const Value& Value::operator[](const std::string& key) const {
    const ValueDictionary* dictionary = std::get_if<ValueDictionary>(&data_);
    if (!dictionary) return nullValue();
    auto found = dictionary->find(key);
    return found == dictionary->end() ? nullValue() : found->second;
}

const Value& Value::at(std::size_t index) const {
    const ValueArray* array = std::get_if<ValueArray>(&data_);
    // The type is tested before the size is read. A negative index converts to a huge unsigned one
    // and so gives null too.
    if (!array || index >= array->size()) return nullValue();
    return (*array)[index];
}

}  // namespace engine
