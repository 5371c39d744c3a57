// The JSON of the headless dumps (scene trees, saved state, host calls): a
// document built with the JSON library and written in the one text form the
// dumps have always had, so scripts and tools that diff them see no change.
//
//   engine::JsonDocument call = engine::JsonDocument::object();
//   call["call"] = "twitter";
//   call["args"] = engine::JsonDocument::array();
//   engine::dumpJson(call);  // {\n  "call": "twitter",\n  "args": []\n}\n
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Keys stay in the order they were added; numbers that are not integers are
// single-precision floats, as the game keeps them.
using JsonDocument =
    nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t, std::uint64_t, float>;

// `document` as text: two spaces a level, empty containers on one line,
// floats in the shortest form that reads back as the same float ("320",
// "0.1", never "-0"), NaN and infinities as null, bytes in strings that are
// not valid UTF-8 as U+FFFD, and a final newline.
std::string dumpJson(const JsonDocument& document);

}  // namespace engine
