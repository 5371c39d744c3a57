// Writes the whole-game script (or a soak of at least N frames) to stdout,
// to replay by hand what the whole-game test plays (the dumps the script
// names are written to the current folder):
//
//   pomerel_playscript whole > whole.txt
//   pomerel_playscript soak 1000000 > soak.txt
//   pomerel --headless --data-dir data --clock 1780000000 --seed 1 --script whole.txt
#include "headless_play/PlayRun.h"
#include "headless_play/WholeGameScript.h"

#include <cstdlib>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    const std::string kind = argc > 1 ? argv[1] : "";
    const char* given = std::getenv("POMEREL_RESOURCES_DIR");
    const std::string resources = given ? given : POMEREL_RESOURCES;
    const play_script::Content content(resources);
    if (!content.loaded()) {
        std::cerr << "pomerel_playscript: the built lists are needed under " << resources << "\n";
        return 1;
    }
    if (kind == "whole" && argc == 2) {
        std::cout << whole_game::wholeGame(content, play_test::kClockStart);
        return 0;
    }
    if (kind == "soak" && argc == 3) {
        const long frames = std::strtol(argv[2], nullptr, 10);
        if (frames > 0) {
            std::cout << whole_game::soak(content, play_test::kClockStart, frames);
            return 0;
        }
    }
    std::cerr << "usage: pomerel_playscript whole | soak FRAMES\n";
    return 2;
}
