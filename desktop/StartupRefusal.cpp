// The box says in Japanese, the game's language, that the game could not
// start, with the English line of stderr below it for the details.
#include "desktop/StartupRefusal.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

namespace desktop {

namespace {

constexpr const char* kProgram = "pomerel";
constexpr const char* kBoxTitle = "Pomerel";
constexpr const char* kCouldNotStart = "ぽめれるを起動できませんでした。\nPomerel could not start.";

}  // namespace

int StartupRefusal::refuse(int code, const std::string& reason, bool window, std::ostream& errors,
                           const ShowBox& showBox) {
    errors << kProgram << ": " << reason << "\n";
    errors.flush();
    if (window && showBox) showBox(kBoxTitle, boxText(reason));
    return code;
}

std::string StartupRefusal::boxText(const std::string& reason) { return std::string(kCouldNotStart) + "\n\n" + reason; }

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
