// Follows the XDG base-directory rules, as SDL's per-user data folder does,
// without creating anything: --help and a refused second copy write nothing.
#include "desktop/UserFolders.h"

#include <cstdlib>
#include <system_error>

namespace desktop {

namespace {

constexpr const char* kAppFolder = "pomerel";

const char* environment(const char* name) {
    const char* value = std::getenv(name);
    return (value && *value) ? value : nullptr;
}

}  // namespace

std::optional<std::filesystem::path> defaultDataDirectory(std::string* error) {
    // A relative XDG_DATA_HOME is invalid by the rules and is ignored.
    if (const char* xdg = environment("XDG_DATA_HOME"); xdg && std::filesystem::path(xdg).is_absolute()) {
        return std::filesystem::path(xdg) / kAppFolder;
    }
    if (const char* home = environment("HOME")) return std::filesystem::path(home) / ".local" / "share" / kAppFolder;
    if (error) *error = "cannot find a folder for the saved state (neither XDG_DATA_HOME nor HOME is set); give --data-dir";
    return std::nullopt;
}

std::filesystem::path defaultResourcesDirectory(const std::filesystem::path& executableFolder,
                                                const std::filesystem::path& installedFromExecutable) {
    std::filesystem::path folder = executableFolder;
    if (!folder.has_filename()) folder = folder.parent_path();  // "/usr/bin/" reads as "/usr/bin"
    const std::filesystem::path beside = folder / "Resources";
    // Not normalised: "games/../share" must walk through the real games/, as
    // the kernel would, even when it is a link.
    const std::filesystem::path installed = folder / installedFromExecutable;
    std::error_code ec;
    if (!std::filesystem::is_directory(beside, ec) && std::filesystem::is_directory(installed, ec)) return installed;
    return beside;
}

}  // namespace desktop
