// How a saved value reads as each of the four types. A store written by an
// older build, by hand or by another tool may hold a key with another type
// than the reader asks for; reading it must give what it means ("1" or 1 as
// true), never the default, which would look like an absent key.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

using StoredValue = std::variant<bool, std::int64_t, double, std::string>;

bool readAsBool(const StoredValue& value);
std::int64_t readAsInt(const StoredValue& value);
double readAsReal(const StoredValue& value);
std::string readAsText(const StoredValue& value);

// The number a text spells: an optional sign, digits, an optional fraction
// and exponent, spaces around allowed; "true"/"false", "yes"/"no" as 1 and 0.
std::optional<double> numberInText(std::string_view text);

}  // namespace engine
