// Moves a saved state between machines: `--export-save FILE` writes it as the
// JSON of the headless `store` dump, `--import-save FILE` checks such a file
// key by key and installs it, keeping a copy of the save it replaces beside
// it as "pomerel.db.backup-<unix time>". Both hold the data folder's lock for
// their whole run, so neither touches a folder a running game is using.
//
//   return desktop::SaveTransfer::exportTo(dataDir, file, std::cerr);
#pragma once

#include <filesystem>
#include <functional>
#include <ostream>

namespace desktop {

class SaveTransfer {
public:
    // The moments of an import after which a kill must leave a whole save:
    // the old one before `swapped`, the new one from then on.
    enum class ImportStep {
        newSaveWritten,  // the new store is complete beside the old one
        oldSaveSettled,  // the old save's journal is folded into its file
        backupWritten,   // the copy of the old save is in place
        swapped,         // the new save has taken the old one's name
    };
    // Tests stop an import at each step through this.
    using ImportHook = std::function<void(ImportStep)>;

    // Exit codes besides kExitOk: kExitFailure when the folder is in use or a
    // file cannot be read or written (or is not a regular file),
    // kExitBadInput when the imported file is refused (larger than any
    // export, or not a save the game could have written). Every failure is
    // one line on `errors`.
    static int exportTo(const std::filesystem::path& dataDir, const std::filesystem::path& file, std::ostream& errors);
    static int importFrom(const std::filesystem::path& dataDir, const std::filesystem::path& file, std::ostream& errors,
                          const ImportHook& hook = {});
};

}  // namespace desktop
