// Form 10 has only three pictures of its own; an unknown variant shows the
// standing picture.
#include "app/CreaturePictures.h"

#include "engine/core/Log.h"

#include <array>
#include <cstdio>

namespace {

constexpr std::array<const char*, CreaturePictures::kVariants> kVariantSuffixes = {"_1", "_2", "_3", "_4", "_5"};
// Form 10 has no fourth and fifth picture of its own: it reuses its third.
constexpr int kFormWithThreePictures = 10;
constexpr std::array<const char*, CreaturePictures::kVariants> kThreePictureSuffixes = {"_1", "_2", "_3", "_3", "_3"};

}  // namespace

std::string CreaturePictures::characterName(int variant, int form) {
    if (variant < 0 || variant >= kVariants) {
        engine::logOnce("no creature picture variant " + std::to_string(variant) + "; showing the standing one");
        variant = 0;
    }
    const auto& suffixes = form == kFormWithThreePictures ? kThreePictureSuffixes : kVariantSuffixes;
    char number[16];
    std::snprintf(number, sizeof number, "%02d", form);
    return std::string("character/character_") + number + suffixes[static_cast<std::size_t>(variant)] + ".png";
}
