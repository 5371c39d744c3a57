// Conversions between the four saved-value types, with every edge defined:
// NaN and infinities, numbers beyond the int range, texts that spell nothing.
#include "engine/storage/StoredValueReading.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace engine {

namespace {

// Unlike std::isspace, this does not depend on the locale and accepts negative char values.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Returns a view into the caller's text, not a copy. A text of nothing but spaces comes back
// empty.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

// Truncates toward zero and saturates at the int range; NaN reads as 0.
std::int64_t saturatedInt(double value) {
    if (std::isnan(value)) return 0;
    constexpr double kLimit = 9223372036854775808.0;  // 2^63, exact as a double
    // Casting a double outside the int64 range is undefined, so both ends are settled before the
    // cast. The largest int64, 2^63 - 1, has no exact double, hence >= against 2^63; -2^63 is
    // exact and may go through the cast.
    if (value >= kLimit) return std::numeric_limits<std::int64_t>::max();
    if (value < -kLimit) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(value);
}

// Succeeds only when the digits fill the whole text and fit. "12.5" stops at the point and gives
// nothing, which sends readAsInt on to numberInText.
std::optional<std::int64_t> wholeNumberInText(std::string_view text) {
    text = trimmed(text);
    // std::from_chars takes a leading minus but not a plus.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    std::int64_t value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<double> numberInText(std::string_view text) {
    text = trimmed(text);
    // The words match in lower case only; "True" falls through to the number parser and gives
    // nothing.
    if (text == "true" || text == "yes") return 1.0;
    if (text == "false" || text == "no") return 0.0;
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        // Too large or too small to hold: its sign says which end.
        return text.front() == '-' ? -std::numeric_limits<double>::infinity()
                                   : std::numeric_limits<double>::infinity();
    }
    // Text left over after the number refuses it all: "12abc" is not 12.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

bool readAsBool(const StoredValue& value) {
    if (const bool* b = std::get_if<bool>(&value)) return *b;
    if (const std::int64_t* i = std::get_if<std::int64_t>(&value)) return *i != 0;
    // NaN compares unequal to 0.0, so without its own check it would read as true. The string
    // branch needs the same check because std::from_chars accepts "nan".
    if (const double* d = std::get_if<double>(&value)) return !std::isnan(*d) && *d != 0.0;
    const std::optional<double> number = numberInText(std::get<std::string>(value));
    return number && !std::isnan(*number) && *number != 0.0;
}

std::int64_t readAsInt(const StoredValue& value) {
    if (const std::int64_t* i = std::get_if<std::int64_t>(&value)) return *i;
    if (const bool* b = std::get_if<bool>(&value)) return *b ? 1 : 0;
    if (const double* d = std::get_if<double>(&value)) return saturatedInt(*d);
    const std::string& text = std::get<std::string>(value);
    // Whole numbers exactly, even beyond the 53 bits a double keeps.
    if (std::optional<std::int64_t> whole = wholeNumberInText(text)) return *whole;
    // Reached by fractions, exponents, words and whole numbers too large for int64: "12.9" gives
    // 12, "true" gives 1, and "9223372036854775808" saturates to the largest int64.
    const std::optional<double> number = numberInText(text);
    return number ? saturatedInt(*number) : 0;
}

double readAsReal(const StoredValue& value) {
    if (const double* d = std::get_if<double>(&value)) return *d;
    if (const std::int64_t* i = std::get_if<std::int64_t>(&value)) return static_cast<double>(*i);
    if (const bool* b = std::get_if<bool>(&value)) return *b ? 1.0 : 0.0;
    return numberInText(std::get<std::string>(value)).value_or(0.0);
}

std::string readAsText(const StoredValue& value) {
    if (const std::string* s = std::get_if<std::string>(&value)) return *s;
    if (const bool* b = std::get_if<bool>(&value)) return *b ? "true" : "false";
    if (const std::int64_t* i = std::get_if<std::int64_t>(&value)) return std::to_string(*i);
    char text[32];
    // 17 significant digits are enough to read the same double back, so 0.1 becomes
    // "0.10000000000000001". The longest result, such as a negative number with a three-digit
    // exponent, takes 24 characters and fits the buffer.
    std::snprintf(text, sizeof text, "%.17g", std::get<double>(value));
    return text;
}

}  // namespace engine
