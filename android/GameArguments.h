// What the Java host hands the game's main on the phone: where the saved
// state lives and where it unpacked the content tree (the app's assets are
// no folder the engine can read). Both are required; anything else is refused.
//
//   // argv: "app_process" "--data-dir" "/data/.../files/save" "--resources" "/data/.../files/Resources"
//   const GameArguments arguments = GameArguments::parse(argc, argv);
//   if (!arguments.error.empty()) { ... refuse ... }
#pragma once

#include <filesystem>
#include <string>

struct GameArguments {
    std::filesystem::path dataDir;
    std::filesystem::path resources;
    std::string error;  // one sentence; empty when the arguments are good

    // argv[0] is the process's name, whatever it is.
    static GameArguments parse(int argc, char** argv);
};
