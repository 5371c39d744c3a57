// The pixel size an image file declares in its header, read before anything
// is decoded: a small file may declare a picture of gigabytes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace engine {

// Pictures wider or taller than this are refused unread.
inline constexpr std::uint32_t kLargestImageSide = 4096;

struct DeclaredSize {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

// The size in a PNG's header chunk; nothing when the file is no PNG or too
// short to say.
std::optional<DeclaredSize> declaredPngSize(const std::filesystem::path& file);

}  // namespace engine
