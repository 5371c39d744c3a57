// Reads JSON text (the headless dumps) into engine::Value for the tests:
// objects become dictionaries, arrays arrays, integers int, other numbers
// real, null the empty Value. Strict, as the JSON grammar is: "01", "1." or
// trailing text are errors, named with their offset.
#pragma once

#include "engine/core/Value.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace testsupport {

namespace jsonread {

// Deep enough for any dump we write; the conversion below recurses.
inline constexpr int kMaxDepth = 512;

struct TooDeep {};

inline engine::Value toValue(const nlohmann::json& json) {
    switch (json.type()) {
        case nlohmann::json::value_t::object: {
            engine::ValueDictionary members;
            for (const auto& [key, member] : json.items()) members.emplace(key, toValue(member));
            return engine::Value(std::move(members));
        }
        case nlohmann::json::value_t::array: {
            engine::ValueArray items;
            for (const nlohmann::json& item : json) items.push_back(toValue(item));
            return engine::Value(std::move(items));
        }
        case nlohmann::json::value_t::string: return engine::Value(json.get<std::string>());
        case nlohmann::json::value_t::boolean: return engine::Value(json.get<bool>());
        case nlohmann::json::value_t::number_integer: return engine::Value(json.get<std::int64_t>());
        case nlohmann::json::value_t::number_unsigned: {
            const auto number = json.get<std::uint64_t>();
            if (number <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
                return engine::Value(static_cast<std::int64_t>(number));
            }
            return engine::Value(static_cast<double>(number));
        }
        case nlohmann::json::value_t::number_float: return engine::Value(json.get<double>());
        default: return engine::Value();
    }
}

}  // namespace jsonread

// The value of `text`; nothing, and `error` (when given) saying what is
// wrong and where, when it is not one well-formed JSON value.
inline std::optional<engine::Value> parseJson(std::string_view text, std::string* error = nullptr) {
    const auto refuse = [error](const std::string& what) {
        if (error) *error = what;
        return std::nullopt;
    };
    try {
        const nlohmann::json json = nlohmann::json::parse(
            text.begin(), text.end(), [](int depth, nlohmann::json::parse_event_t, const nlohmann::json&) {
                if (depth > jsonread::kMaxDepth) throw jsonread::TooDeep{};
                return true;
            });
        return jsonread::toValue(json);
    } catch (const nlohmann::json::parse_error& e) {
        return refuse("JSON error at offset " + std::to_string(e.byte > 0 ? e.byte - 1 : 0) + ": " + e.what());
    } catch (const jsonread::TooDeep&) {
        return refuse("JSON error: nested too deeply (more than " + std::to_string(jsonread::kMaxDepth) + " levels)");
    }
}

}  // namespace testsupport
