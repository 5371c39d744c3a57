// The file is parsed in full first (a truncated or doubled file is refused as
// a whole), then each key is held against its table entry.
#include "save/SaveImport.h"

#include "save/SaveKeys.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <set>
#include <sstream>

namespace {

using Json = nlohmann::json;

SaveImport::Result refused(std::string why) {
    SaveImport::Result result;
    result.error = std::move(why);
    return result;
}

// The dump's name of a stored type.
const char* typeName(SaveKeys::Type type) {
    switch (type) {
        case SaveKeys::Type::boolean: return "bool";
        case SaveKeys::Type::integer:
        case SaveKeys::Type::time: return "int";
        case SaveKeys::Type::real: return "float";
        case SaveKeys::Type::text: return "string";
    }
    return "?";
}

std::string shown(double number) {
    std::ostringstream out;
    out << number;
    return out.str();
}

// A value as a message may show it: numbers, bools and null whole, a text
// cut short, a container by its kind alone. Never the whole of what a file
// may hold, however large or deep.
std::string shown(const Json& value) {
    constexpr std::size_t kLongestText = 40;
    if (value.is_object()) return "an object";
    if (value.is_array()) return "an array";
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        if (text.size() <= kLongestText) return value.dump(-1, ' ', false, Json::error_handler_t::replace);
        std::size_t cut = kLongestText;
        // Never inside a UTF-8 sequence.
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
        return Json(text.substr(0, cut)).dump(-1, ' ', false, Json::error_handler_t::replace) + "...";
    }
    return value.dump();
}

// Stops the parse at the first sign that the file is no export.
struct Refusal {
    std::string why;
};

// Parses `text`, refusing an object that names one key twice (JSON allows
// it, and one of the two values would silently win) and nesting deeper than
// an export ever goes, before it is built.
std::optional<std::string> parseWithoutDuplicates(std::string_view text, Json* json) {
    std::vector<std::set<std::string>> openObjects;
    std::optional<std::string> duplicate;
    int depth = 0;
    const Json::parser_callback_t noDuplicates = [&](int, Json::parse_event_t event, Json& parsed) {
        if (event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start) {
            if (++depth > SaveImport::kDeepestNesting) {
                throw Refusal{"values are nested deeper than " + std::to_string(SaveImport::kDeepestNesting) +
                              " levels, which no saved state is"};
            }
        }
        if (event == Json::parse_event_t::object_end || event == Json::parse_event_t::array_end) --depth;
        if (event == Json::parse_event_t::object_start) openObjects.emplace_back();
        if (event == Json::parse_event_t::object_end && !openObjects.empty()) openObjects.pop_back();
        if (event == Json::parse_event_t::key && !openObjects.empty() && !duplicate) {
            const std::string key = parsed.get<std::string>();
            if (!openObjects.back().insert(key).second) duplicate = key;
        }
        return true;
    };
    try {
        *json = Json::parse(text.begin(), text.end(), noDuplicates);
    } catch (const Refusal& refusal) {
        return refusal.why;
    } catch (const Json::exception& error) {
        std::string why = error.what();
        // "[json.exception.parse_error.101] parse error at line 1, …": the
        // reader wants the part after the library's tag.
        if (const std::size_t tag = why.find("] "); tag != std::string::npos) why = why.substr(tag + 2);
        // It quotes the token it stopped at, which may be as long as the file.
        constexpr std::size_t kLongestReason = 120;
        if (why.size() > kLongestReason) {
            why.resize(kLongestReason);
            while (!why.empty() && (static_cast<unsigned char>(why.back()) & 0xC0) == 0x80) why.pop_back();
            if (!why.empty() && static_cast<unsigned char>(why.back()) >= 0xC0) why.pop_back();
            why += "...";
        }
        return "the file is not JSON (" + why + ")";
    }
    if (duplicate) return "the key " + shown(Json(*duplicate)) + " appears twice";
    return std::nullopt;
}

// One key's {"type", "value"} as a stored value, or why it cannot be one.
std::optional<std::string> valueOf(const std::string& key, const Json& field, const SaveKeys::Entry& entry,
                                   engine::StoredValue* value) {
    const std::string named = "\"" + key + "\"";
    if (!field.is_object()) return named + " must be {\"type\": ..., \"value\": ...}";
    for (const auto& [name, ignored] : field.items()) {
        if (name != "type" && name != "value") return named + " has an unknown field \"" + name + "\"";
    }
    if (!field.contains("type") || !field.contains("value")) return named + " needs both \"type\" and \"value\"";
    const Json& type = field["type"];
    const Json& given = field["value"];
    const std::string wanted = typeName(entry.type);
    if (!type.is_string() || type.get<std::string>() != wanted) {
        return named + " must have the type \"" + wanted + "\", not " + shown(type);
    }
    const std::string article = wanted == "int" ? " an " : " a ";
    const std::string wrongValue = named + " must hold" + article + wanted + " value, not " + shown(given);
    switch (entry.type) {
        case SaveKeys::Type::boolean:
            if (!given.is_boolean()) return wrongValue;
            *value = given.get<bool>();
            break;
        case SaveKeys::Type::integer:
        case SaveKeys::Type::time:
            // A whole number the store can hold; 2e3 or 99999999999999999999
            // arrive as floats and are refused here.
            if (given.is_number_unsigned()) {
                if (given.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)) return wrongValue;
                *value = static_cast<std::int64_t>(given.get<std::uint64_t>());
            } else if (given.is_number_integer()) {
                *value = given.get<std::int64_t>();
            } else {
                return wrongValue;
            }
            break;
        case SaveKeys::Type::real: {
            if (!given.is_number()) return wrongValue;
            const double number = given.get<double>();
            // The game keeps single-precision floats: a number beyond them
            // would turn into infinity on the way in.
            if (!std::isfinite(static_cast<float>(number))) return wrongValue;
            *value = static_cast<double>(static_cast<float>(number));
            break;
        }
        case SaveKeys::Type::text:
            if (!given.is_string()) return wrongValue;
            if (given.get_ref<const std::string&>().size() > static_cast<std::size_t>(engine::kStoreLargestValueBytes)) {
                return named + " holds a text longer than " + std::to_string(engine::kStoreLargestValueBytes) + " bytes";
            }
            *value = given.get<std::string>();
            break;
    }
    if (!SaveKeys::accepts(entry, *value)) {
        return named + " holds " + shown(given) + ", outside its range " + shown(entry.min) + " to " +
               shown(entry.max);
    }
    return std::nullopt;
}

}  // namespace

SaveImport::Result SaveImport::read(std::string_view text) {
    Json json;
    if (std::optional<std::string> problem = parseWithoutDuplicates(text, &json)) return refused(*problem);
    if (!json.is_object()) return refused("the file must hold one JSON object of keys, not " + std::string(json.type_name()));
    Result result;
    for (const auto& [key, field] : json.items()) {
        const SaveKeys::Entry* entry = SaveKeys::find(key);
        if (!entry) return refused("the key " + shown(Json(key)) + " is not part of the saved state");
        engine::StoredValue value;
        if (std::optional<std::string> problem = valueOf(key, field, *entry, &value)) return refused(*problem);
        result.entries.push_back({key, std::move(value)});
    }
    // An empty or partial object would replace a whole save with a first run.
    std::string missing;
    for (const std::string& key : {SaveKeys::firstRunDone().key(), SaveKeys::form().key()}) {
        if (!json.contains(key)) missing += (missing.empty() ? "\"" : " and \"") + key + "\"";
    }
    if (!missing.empty()) {
        return refused("the file lacks " + missing + ", which every saved state holds (the first-run marker and the form)");
    }
    return result;
}
