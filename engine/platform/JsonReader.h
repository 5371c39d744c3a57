// Reads JSON text into engine::Value (objects become dictionaries, arrays
// arrays, integers int, other numbers real, null the empty Value). Used by
// the tests that check the headless dumps; strict: trailing text, a missing
// comma or a bad escape is an error naming the offset.
#pragma once

#include "engine/core/Value.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class JsonReader {
public:
    static std::optional<Value> parse(std::string_view text, std::string* error = nullptr);
};

}  // namespace engine
