// How a refused start reaches the player: always one line on stderr and the
// exit code; in a window run also a message box, because a game started from
// a desktop menu has no terminal to show the line in.
//
//   return desktop::StartupRefusal::refuse(engine::kExitFailure, error, window, std::cerr,
//                                          desktop::StartupRefusal::showSdlBox);
#pragma once

#include <functional>
#include <ostream>
#include <string>

namespace desktop {

struct StartupRefusal {
    // Shows a box with a title and a text and waits for the player to close it.
    using ShowBox = std::function<void(const std::string& title, const std::string& text)>;

    // Writes "pomerel: REASON" on `errors`, shows the box when `window`, and
    // returns `code`.
    static int refuse(int code, const std::string& reason, bool window, std::ostream& errors, const ShowBox& showBox);
    // The box's text: a short sentence in the game's language, then the reason.
    static std::string boxText(const std::string& reason);
    // SDL's message box; where there is no display to show it, nothing.
    static void showSdlBox(const std::string& title, const std::string& text);
};

}  // namespace desktop
