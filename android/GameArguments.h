// What the Java host hands the game's main on the phone: where the saved
// state lives and where it unpacked the content tree (the app's assets are
// no folder the engine can read), both required, and the phone's language
// as a language tag ("ja-JP", "en-GB"), which a player who chose none in the
// settings plays in. Anything else is refused.
//
//   // argv: "app_process" "--data-dir" "/data/.../files/save" "--resources" "/data/.../files/Resources"
//   //       "--locale" "ja-JP"
//   const GameArguments arguments = GameArguments::parse(argc, argv);
//   if (!arguments.error.empty()) { ... refuse ... }
#pragma once

#include "app/GameLanguage.h"

#include <filesystem>
#include <string>

struct GameArguments {
    std::filesystem::path dataDir;
    std::filesystem::path resources;
    std::string locale;  // empty when the host gave none
    std::string error;  // one sentence; empty when the arguments are good

    // The phone's language as the game has it: Japanese for a "ja" tag or
    // none, English for any other (as for a desktop's locale).
    Language language() const;

    // argv[0] is the process's name, whatever it is.
    static GameArguments parse(int argc, char** argv);
};
