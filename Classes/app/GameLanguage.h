// The language the game speaks in this run: Japanese, its first language,
// with the lists under "Lists/" and the pictures under "Images/", or English,
// with the lists under "Lists/en/" and pictures looked up in "Images/en/"
// before "Images/" (a picture with words has one per language; the others
// are shared). Chosen once at start-up, before the first scene is built; a
// new choice in the settings holds from the next start.
//
//   GameLanguage::use(GameLanguage::fromCode("en").value());
//   GameLanguage::listPrefix();   // "Lists/en/"
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class Language { japanese, english };

class GameLanguage {
public:
    GameLanguage() = delete;

    // The language of this run; Japanese until `use` says otherwise.
    static Language current();
    static void use(Language language);

    // Every language the game has, its first language first.
    static const std::vector<Language>& all();
    // "ja", "en": the codes of --lang and settings.json.
    static std::string code(Language language);
    // The language of a code, or nothing for one the game does not have.
    static std::optional<Language> fromCode(std::string_view code);
    // The language a system locale asks for, from the first of LC_ALL,
    // LC_MESSAGES and LANG that is set and not empty (null or "" when unset):
    // "ja…" is Japanese; no locale at all, "C" or "POSIX" (which name none)
    // keep the game's first language; any other is English.
    static Language fromLocale(const char* lcAll, const char* lcMessages, const char* lang);

    // Where the content lists of `language` live: "Lists/" or "Lists/en/".
    static std::string listPrefix(Language language);
    static std::string listPrefix() { return listPrefix(current()); }
    // The picture folders searched in order: {"Images/en", "Images"}.
    static std::vector<std::string> searchPaths(Language language);
    static std::vector<std::string> searchPaths() { return searchPaths(current()); }
};
