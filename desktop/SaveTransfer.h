// Moves a saved state between machines: `--export-save FILE` writes it as the
// JSON of the headless `store` dump, `--import-save FILE` checks such a file
// key by key and installs it, keeping the save it replaces beside it as
// "pomerel.db.backup-<unix time>". Both hold the data folder's lock for their
// whole run, so neither touches a folder a running game is using.
//
//   return desktop::SaveTransfer::exportTo(dataDir, file, std::cerr);
#pragma once

#include <filesystem>
#include <ostream>

namespace desktop {

class SaveTransfer {
public:
    // Exit codes besides kExitOk: kExitFailure when the folder is in use or a
    // file cannot be read or written, kExitBadInput when the imported file is
    // refused. Every failure is one line on `errors`.
    static int exportTo(const std::filesystem::path& dataDir, const std::filesystem::path& file, std::ostream& errors);
    static int importFrom(const std::filesystem::path& dataDir, const std::filesystem::path& file, std::ostream& errors);
};

}  // namespace desktop
