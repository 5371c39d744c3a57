// The languages and the folders that hold their content. Japanese keeps the
// folders the game always had, so its content and its lookups are unchanged.
#include "app/GameLanguage.h"

namespace {

constexpr const char* kListFolder = "Lists/";
constexpr const char* kImageFolder = "Images";

Language running = Language::japanese;

// The part of a locale name before its territory, codeset and modifier:
// "ja" of "ja_JP.UTF-8", "en" of "en_GB@euro".
std::string_view languagePart(std::string_view locale) {
    return locale.substr(0, locale.find_first_of("_.@"));
}

}  // namespace

Language GameLanguage::current() { return running; }

void GameLanguage::use(Language language) { running = language; }

const std::vector<Language>& GameLanguage::all() {
    static const std::vector<Language> languages = {Language::japanese, Language::english};
    return languages;
}

std::string GameLanguage::code(Language language) { return language == Language::english ? "en" : "ja"; }

std::optional<Language> GameLanguage::fromCode(std::string_view code) {
    for (Language language : all()) {
        if (GameLanguage::code(language) == code) return language;
    }
    return std::nullopt;
}

Language GameLanguage::fromLocale(const char* lcAll, const char* lcMessages, const char* lang) {
    std::string_view locale;
    for (const char* candidate : {lcAll, lcMessages, lang}) {
        if (candidate && *candidate) {
            locale = candidate;
            break;
        }
    }
    const std::string_view language = languagePart(locale);
    if (language.empty() || language == "C" || language == "POSIX") return Language::japanese;
    return language == "ja" ? Language::japanese : Language::english;
}

std::string GameLanguage::listPrefix(Language language) {
    if (language == Language::japanese) return kListFolder;
    return std::string(kListFolder) + code(language) + "/";
}

std::vector<std::string> GameLanguage::searchPaths(Language language) {
    if (language == Language::japanese) return {kImageFolder};
    return {std::string(kImageFolder) + "/" + code(language), kImageFolder};
}
