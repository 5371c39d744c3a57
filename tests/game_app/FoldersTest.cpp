// The folders of Classes/ stand in layers: each uses only the folders below
// it, so what a folder is for can be read from what it includes. The order is
// the one CONVENTIONS.md draws; a new folder takes its place in it here.
#include "support/GameSources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <regex>
#include <string>

namespace {

// Top down: a folder may include its own files and those of any folder after it.
constexpr std::array<std::string_view, 9> kFolders{"shell",    "scenes",   "overlays", "dialogs", "creature",
                                                   "platform", "play",     "app",      "save"};

std::ptrdiff_t rank(std::string_view folder) {
    return std::find(kFolders.begin(), kFolders.end(), folder) - kFolders.begin();
}

// The folder of Classes/ that `path` lies in.
std::string folderOf(const std::filesystem::path& path) {
    const std::filesystem::path inside =
        std::filesystem::relative(path, std::filesystem::path(POMEREL_SOURCE_DIR) / "Classes");
    return inside.begin()->string();
}

TEST(ClassesFolders, EveryFolderHasItsPlaceInTheOrder) {
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(POMEREL_SOURCE_DIR) / "Classes")) {
        if (!entry.is_directory()) continue;
        const std::string folder = entry.path().filename().string();
        EXPECT_LT(rank(folder), static_cast<std::ptrdiff_t>(kFolders.size()))
            << "Classes/" << folder << " has no place in the folders' order (this test and CONVENTIONS.md)";
    }
}

TEST(ClassesFolders, EachFolderIncludesOnlyItselfAndTheFoldersBelowIt) {
    const std::regex include(R"re(#\s*include\s*"(\w+)/)re");
    for (const auto& [path, text] : testsupport::sourcesUnder({"Classes"})) {
        const std::string from = folderOf(path);
        for (std::sregex_iterator it(text.begin(), text.end(), include), end; it != end; ++it) {
            const std::string to = (*it)[1].str();
            if (to == "engine" || to == from) continue;
            EXPECT_GT(rank(to), rank(from)) << "Classes/" << from << "/" << path.filename().string() << " includes "
                                            << to << "/, which lies above it (or outside Classes/)";
        }
    }
}

// GameManager is a doorway to the units of app/; the units themselves, and
// the saved-state table below them, never go back up through it.
TEST(ClassesFolders, NoUnitBehindGameManagerIncludesIt) {
    for (const auto& [path, text] : testsupport::sourcesUnder({"Classes/app", "Classes/save"})) {
        if (path.stem() == "GameManager") continue;
        EXPECT_EQ(text.find("\"app/GameManager.h\""), std::string::npos)
            << path.filename() << " includes GameManager.h: use the unit it forwards to";
    }
}

}  // namespace
