// How a refused start reaches the player: always one line on stderr and the
// exit code; in a window run also a message box, because a game started from
// a desktop menu has no terminal to show the line in.
//
//   return desktop::StartupRefusal::refuse(engine::kExitFailure, error, window, std::cerr,
//                                          desktop::StartupRefusal::showSdlBox,
//                                          desktop::StartupRefusal::couldNotStart(resources));
#pragma once

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

namespace desktop {

struct StartupRefusal {
    // Shows a box with a title and a text and waits for the player to close it.
    using ShowBox = std::function<void(const std::string& title, const std::string& text)>;

    // Writes "pomerel: REASON" on `errors`, shows the box (starting with
    // `couldNotStart`) when `window`, and returns `code`.
    static int refuse(int code, const std::string& reason, bool window, std::ostream& errors, const ShowBox& showBox,
                      const std::string& couldNotStart);
    // The box's first words: the word "CouldNotStart" of each language's word
    // list under `resources`, Japanese first, one a line, as the player's
    // language is not known yet; in English alone when no list can be read
    // (the refusal may be of a content folder without them).
    static std::string couldNotStart(const std::filesystem::path& resources);
    // The box's text: `couldNotStart`, then the reason.
    static std::string boxText(const std::string& couldNotStart, const std::string& reason);
    // SDL's message box; where there is no display to show it, nothing.
    static void showSdlBox(const std::string& title, const std::string& text);
};

}  // namespace desktop
