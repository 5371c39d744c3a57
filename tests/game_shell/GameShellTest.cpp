// The start-up steps both shells share: which folder holds the game's
// content in a language, and the language a run plays in when the content
// lacks the one wanted.
#include "shell/GameShell.h"

#include "app/ContentCatalog.h"
#include "app/GameLanguage.h"
#include "support/ScratchFiles.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// The game's lists (empty: only their presence counts) of `languages` in `folder`.
void writeLists(const std::filesystem::path& folder, const std::vector<Language>& languages) {
    // The catalogue's list names carry the Japanese prefix. For another language only that prefix
    // is swapped and the rest of the name kept; a name without it is written unchanged.
    const std::string japanese = GameLanguage::listPrefix(Language::japanese);
    for (Language language : languages) {
        for (std::string list : ContentCatalog::namesOf(ContentKind::List)) {
            if (list.starts_with(japanese)) list.replace(0, japanese.size(), GameLanguage::listPrefix(language));
            // A list name may contain folders of its own, and the file cannot be written before
            // they exist. Folders already there are no error.
            std::filesystem::create_directories((folder / list).parent_path());
            testsupport::writeFile(folder / list, "");
        }
    }
}

// One run: the languages whose lists are on disk, the one asked for, and the one expected to be
// played.
struct LanguageCase {
    const char* what;
    std::vector<Language> content;
    Language wanted;
    Language played;
    bool said;  // a line says why the wanted language is not played
};

TEST(GameShell, ARunPlaysTheWantedLanguageOnlyWhereTheContentHasItsLists) {
    const LanguageCase cases[] = {
        {"Japanese, its lists there", {Language::japanese}, Language::japanese, Language::japanese, false},
        {"English, both languages' lists there", {Language::japanese, Language::english}, Language::english,
         Language::english, false},
        {"English without its lists", {Language::japanese}, Language::english, Language::japanese, true},
    };
    for (const LanguageCase& c : cases) {
        // A new folder for each case; in a shared one the English lists of the second case would
        // still be there for the third, which needs them missing.
        testsupport::ScratchFolder folder("pomerel-shell");
        writeLists(folder.path(), c.content);
        // Capturing starts just before the call and ends just after it, so the text holds only
        // what startLanguage wrote.
        testing::internal::CaptureStderr();
        EXPECT_EQ(GameShell::startLanguage(folder.path(), c.wanted), c.played) << c.what;
        const std::string said = testing::internal::GetCapturedStderr();
        // The choice is not only returned but also made current for the process, which is why the
        // loop sets Japanese again before the next case.
        EXPECT_EQ(GameLanguage::current(), c.played) << c.what;
        // Checks both ways: the line must appear when the wanted language is given up and must be
        // absent when it is played.
        EXPECT_EQ(said.find("playing in Japanese") != std::string::npos, c.said) << c.what << ": " << said;
        GameLanguage::use(Language::japanese);
    }
}

TEST(GameShell, AContentFolderWithoutTheListsOfALanguageNamesTheFirstMissing) {
    testsupport::ScratchFolder folder("pomerel-shell");
    const std::vector<std::string> lists = ContentCatalog::namesOf(ContentKind::List);
    ASSERT_FALSE(lists.empty());
    EXPECT_EQ(GameShell::missingList(folder.path(), Language::japanese), lists.front());
    writeLists(folder.path(), {Language::japanese});
    EXPECT_EQ(GameShell::missingList(folder.path(), Language::japanese), std::nullopt);
    const std::optional<std::string> english = GameShell::missingList(folder.path(), Language::english);
    ASSERT_TRUE(english.has_value());
    // rfind with position 0 can match only at the very start, so this asks whether the missing
    // name begins with the English prefix.
    EXPECT_EQ(english->rfind(GameLanguage::listPrefix(Language::english), 0), 0u) << *english;
}

}  // namespace
