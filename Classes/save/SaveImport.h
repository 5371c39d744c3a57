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

#include <cstddef>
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

    // An export is never larger than this: the one text key holds at most
    // the store's 1 MiB, six bytes a byte when escaped, beside a few dozen
    // small keys. A larger file is refused unread.
    static constexpr std::size_t kLargestFile = 8 * 1024 * 1024;
    // An export nests two levels (the keys, each key's type and value).
    static constexpr int kDeepestNesting = 8;

    // The whole file: a JSON object of KEY: {"type": TYPE, "value": VALUE},
    // every key known to the table, of the table's type and within its range,
    // no key twice, nested no deeper than kDeepestNesting, holding at least
    // the first-run marker and the form.
    static Result read(std::string_view text);
};
