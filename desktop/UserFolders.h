// Where the desktop game finds its content and keeps its saved state when no
// flag says otherwise.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace desktop {

// The per-user data folder: $XDG_DATA_HOME/pomerel, or ~/.local/share/pomerel
// when XDG_DATA_HOME is unset or not absolute. Nothing when there is no home
// folder either (`error` then says so). The folder is not created here.
std::optional<std::filesystem::path> defaultDataDirectory(std::string* error);

// The content tree: Resources beside the executable (a build folder), else
// the installed one at `installedFromExecutable`, a path relative to the
// executable's folder that the build derives from the configured install
// folders ("../share/pomerel/Resources" from bin/, or
// "../share/games/pomerel/Resources" from games/ in Debian's games layout).
// `executableFolder` is the folder holding the running executable.
std::filesystem::path defaultResourcesDirectory(const std::filesystem::path& executableFolder,
                                                const std::filesystem::path& installedFromExecutable);

}  // namespace desktop
