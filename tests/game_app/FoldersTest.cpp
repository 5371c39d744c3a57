// The folders of Classes/ stand in layers: each uses only the folders below
// it, so what a folder is for can be read from what it includes. The order is
// the one CONVENTIONS.md draws; a new folder takes its place in it here.
#include "support/GameSources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <regex>
#include <string>

namespace {

// Top down: a folder may include its own files and those of any folder after it.
constexpr std::string_view kFolders[] = {"shell",    "scenes", "overlays", "dialogs", "creature",
                                         "platform", "play",   "app",      "save"};

// The uses that run against the order, each with its reason: file, header.
struct KnownUse {
    std::string_view file;
    std::string_view header;
};
// The settings file names the language it holds with the language's own
// unit, which includes nothing of the game.
constexpr KnownUse kKnownUses[] = {{"save/GameSettings.h", "app/GameLanguage.h"}};

bool isKnownUse(const std::string& file, const std::string& header) {
    return std::any_of(std::begin(kKnownUses), std::end(kKnownUses),
                       [&](const KnownUse& use) { return use.file == file && use.header == header; });
}

std::ptrdiff_t rank(std::string_view folder) {
    return std::find(std::begin(kFolders), std::end(kFolders), folder) - std::begin(kFolders);
}

// `path` from Classes/: "dialogs/parts/DialogParts.h".
std::filesystem::path insideClasses(const std::filesystem::path& path) {
    return std::filesystem::relative(path, std::filesystem::path(POMEREL_SOURCE_DIR) / "Classes");
}

TEST(ClassesFolders, EveryFolderHasItsPlaceInTheOrder) {
    const std::filesystem::path classes = std::filesystem::path(POMEREL_SOURCE_DIR) / "Classes";
    for (const auto& entry : std::filesystem::directory_iterator(classes)) {
        if (!entry.is_directory()) continue;
        const std::string folder = entry.path().filename().string();
        EXPECT_LT(rank(folder), static_cast<std::ptrdiff_t>(std::size(kFolders)))
            << "Classes/" << folder << " has no place in the folders' order (this test and CONVENTIONS.md)";
    }
}

TEST(ClassesFolders, EachFolderIncludesOnlyItselfAndTheFoldersBelowIt) {
    const std::regex include(R"re(#\s*include\s*"((\w+)/[^"]*)")re");
    const auto sources = testsupport::sourcesUnder({"Classes"});
    for (const auto& [path, text] : sources) {
        const std::filesystem::path inside = insideClasses(path);
        const std::string from = inside.begin()->string();
        const std::string file = inside.generic_string();
        for (std::sregex_iterator it(text.begin(), text.end(), include), end; it != end; ++it) {
            const std::string to = (*it)[2].str();
            if (to == "engine" || to == from || isKnownUse(file, (*it)[1].str())) continue;
            EXPECT_GT(rank(to), rank(from)) << "Classes/" << file << " includes " << (*it)[1].str()
                                            << ", which lies above it (or outside Classes/)";
        }
    }
    // A known use that has gone leaves the list too.
    for (const KnownUse& use : kKnownUses) {
        const auto found = sources.find(std::filesystem::path(POMEREL_SOURCE_DIR) / "Classes" / use.file);
        ASSERT_NE(found, sources.end()) << use.file;
        EXPECT_NE(found->second.find(std::string("\"") + std::string(use.header) + "\""), std::string::npos)
            << use.file << " no longer includes " << use.header << ": take it off the known uses";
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
