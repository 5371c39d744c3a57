// Reads a saved state written by `pomerel --export-save` (the JSON of the
// headless `store` dump) and checks every key against the saved-state table,
// so that a file from another machine, an older build or a text editor is
// installed only when the game could have written it itself.
//
//   SaveImport::Result result = SaveImport::read(text);
//   if (result.error) { print *result.error; refuse }
//   for (const engine::StoredEntry& entry : result.entries) SaveKeys::write(entry);
#pragma once

#include "engine/storage/KeyValueStore.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class SaveImport {
public:
    struct Result {
        std::vector<engine::StoredEntry> entries;  // sorted by key
        std::optional<std::string> error;          // what is wrong, naming the key where there is one
    };

    // The whole file: a JSON object of KEY: {"type": TYPE, "value": VALUE},
    // every key known to the table, of the table's type and within its range,
    // no key twice.
    static Result read(std::string_view text);
};
