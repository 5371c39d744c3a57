// Reads XML property lists (dict, array, string, integer, real, true, false)
// into Values. A missing or malformed file (a duplicate key in a dictionary
// included) logs one line naming it and reads as an empty dictionary: nothing
// half-read is ever returned.
#pragma once

#include "engine/core/Value.h"

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class ResourceLocator;

struct PropertyListError {
    std::string message;  // names the file and what is wrong
};

// Parses `xml`; on failure returns nothing and fills `error`.
std::optional<Value> parsePropertyList(const std::string& xml, const std::string& sourceName,
                                       PropertyListError* error = nullptr);
std::optional<Value> readPropertyListFile(const std::filesystem::path& file, PropertyListError* error = nullptr);

// The root dictionary of the content file `name` (looked up through the
// engine's resource locator); empty with one log line when missing or bad.
ValueDictionary readDictionary(const std::string& name);

}  // namespace engine
