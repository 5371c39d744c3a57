// The names of the creature's pictures: five for each form (standing, the
// steps of its walk, eating, celebrating), as files under "character/".
#pragma once

#include <string>

class CreaturePictures {
public:
    CreaturePictures() = delete;

    static constexpr int kVariants = 5;
    // "character/character_%02d%s.png" for variant 0..4 of `form`.
    static std::string characterName(int variant, int form);
};
