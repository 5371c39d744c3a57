// The order of the choice: what the player asked for this run, what they
// chose for good, what their system speaks.
#include "desktop/LanguageChoice.h"

#include <cstdlib>

namespace desktop {

namespace {

std::string variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace

Locale Locale::fromEnvironment() { return {variable("LC_ALL"), variable("LC_MESSAGES"), variable("LANG")}; }

Language chooseLanguage(std::optional<Language> forThisRun, std::optional<Language> kept, const Locale& locale) {
    if (forThisRun) return *forThisRun;
    if (kept) return *kept;
    return GameLanguage::fromLocale(locale.lcAll.c_str(), locale.lcMessages.c_str(), locale.lang.c_str());
}

}  // namespace desktop
