// Which language a run plays in: --lang for this run, else the player's
// choice kept in settings.json, else the system locale (LC_ALL, LC_MESSAGES,
// LANG). The game is told before its first scene is built.
//
//   Language language = desktop::chooseLanguage(line.language, kept, desktop::Locale::fromEnvironment());
#pragma once

#include "app/GameLanguage.h"

#include <optional>
#include <string>

namespace desktop {

// The locale variables as the environment holds them ("" when unset).
struct Locale {
    std::string lcAll;
    std::string lcMessages;
    std::string lang;

    static Locale fromEnvironment();
};

Language chooseLanguage(std::optional<Language> forThisRun, std::optional<Language> kept, const Locale& locale);

}  // namespace desktop
