// The language of a run: --lang first, then the choice kept in the
// settings, then the system locale.
#include "desktop/LanguageChoice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using desktop::chooseLanguage;
using desktop::Locale;

// Each row gives the flag, the kept setting and the locale, and where two sources are present they
// disagree, so the expected value shows which one won.
TEST(LanguageChoice, TheFlagWinsThenTheSettingsThenTheLocale) {
    const Locale english{"", "", "en_US.UTF-8"};
    const Locale japanese{"", "", "ja_JP.UTF-8"};
    // With all three variables empty the answer is Japanese, not English.
    const Locale none{};
    const struct {
        const char* what;
        std::optional<Language> flag;
        std::optional<Language> kept;
        Locale locale;
        Language expected;
    } cases[] = {
        {"flag over settings and locale", Language::english, Language::japanese, japanese, Language::english},
        {"flag ja on an English system", Language::japanese, std::nullopt, english, Language::japanese},
        {"settings over the locale", std::nullopt, Language::english, japanese, Language::english},
        {"settings ja on an English system", std::nullopt, Language::japanese, english, Language::japanese},
        {"an English locale", std::nullopt, std::nullopt, english, Language::english},
        {"a Japanese locale", std::nullopt, std::nullopt, japanese, Language::japanese},
        {"no locale at all", std::nullopt, std::nullopt, none, Language::japanese},
        {"LC_ALL over LANG", std::nullopt, std::nullopt, Locale{"en_GB.UTF-8", "", "ja_JP.UTF-8"}, Language::english},
        {"LC_MESSAGES over LANG", std::nullopt, std::nullopt, Locale{"", "ja_JP.UTF-8", "en_US.UTF-8"},
         Language::japanese},
    };
    // One check per row, labelled with its text, so a failure names the rule that broke.
    for (const auto& c : cases) EXPECT_EQ(chooseLanguage(c.flag, c.kept, c.locale), c.expected) << c.what;
}

// Sets the locale variables for one test and puts back what was there.
class LocaleVariables {
public:
    // Only saves; the test sets the variables itself. The value is copied because a later setenv
    // may invalidate the pointer from getenv, and nullopt keeps "unset" apart from "set but
    // empty".
    LocaleVariables() {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    // A variable that was unset before is removed again, not set to an empty string.
    ~LocaleVariables() {
        for (const auto& [name, value] : saved_) {
            if (value) {
                ::setenv(name, value->c_str(), 1);
            } else {
                ::unsetenv(name);
            }
        }
    }
    static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG"};

private:
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

TEST(LanguageChoice, TheLocaleIsReadFromTheEnvironment) {
    // Has to come before the first setenv, or it would save the test's values as the ones to
    // restore.
    LocaleVariables restore;
    ::setenv("LC_ALL", "", 1);
    ::setenv("LC_MESSAGES", "ja_JP.UTF-8", 1);
    ::setenv("LANG", "en_US.UTF-8", 1);
    const Locale locale = Locale::fromEnvironment();
    // Reading keeps each variable as it is and picks no winner; passing over an empty LC_ALL is
    // left to chooseLanguage.
    EXPECT_EQ(locale.lcAll, "");
    EXPECT_EQ(locale.lcMessages, "ja_JP.UTF-8");
    EXPECT_EQ(locale.lang, "en_US.UTF-8");
    for (const char* name : LocaleVariables::kNames) ::unsetenv(name);
    // An unset variable reads as an empty string, so getenv's null never reaches the Locale.
    EXPECT_EQ(Locale::fromEnvironment().lang, "");
}

}  // namespace
