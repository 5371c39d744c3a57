// The box says in Japanese, the game's first language, and in English that
// the game could not start, with the English line of stderr below it for the
// details.
#include "desktop/StartupRefusal.h"

#include "app/GameLanguage.h"
#include "app/GameManager.h"

#include "engine/content/PropertyList.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

namespace desktop {

namespace {

constexpr const char* kProgram = "pomerel";
constexpr const char* kBoxTitle = "Pomerel";
// Without any word list there is only the line the code may hold itself.
constexpr const char* kCouldNotStartWithoutLists = "Pomerel could not start.";

}  // namespace

int StartupRefusal::refuse(int code, const std::string& reason, bool window, std::ostream& errors,
                           const ShowBox& showBox, const std::string& couldNotStart) {
    errors << kProgram << ": " << reason << "\n";
    errors.flush();
    if (window && showBox) showBox(kBoxTitle, boxText(couldNotStart, reason));
    return code;
}

std::string StartupRefusal::couldNotStart(const std::filesystem::path& resources) {
    std::string text;
    for (Language language : GameLanguage::all()) {
        const std::filesystem::path list =
            resources / GameManager::format(GameManager::kWordListFormat, GameLanguage::listPrefix(language));
        const std::optional<engine::Value> words = engine::readPropertyListFile(list);
        if (!words || !(*words)["CouldNotStart"].isString()) continue;
        text += (text.empty() ? "" : "\n") + (*words)["CouldNotStart"].asString();
    }
    return text.empty() ? kCouldNotStartWithoutLists : text;
}

std::string StartupRefusal::boxText(const std::string& couldNotStart, const std::string& reason) {
    return couldNotStart + "\n\n" + reason;
}

void StartupRefusal::showSdlBox(const std::string& title, const std::string& text) {
    // A run told to use no display (the tests) must not open a box on a
    // display that happens to be there: SDL shows X11 boxes whatever its
    // video driver, and the box would wait for a click nobody gives.
    if (const char* driver = std::getenv("SDL_VIDEODRIVER")) {
        if (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0) return;
    }
    // Fails quietly without a display: the stderr line has been written.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr);
}

}  // namespace desktop
