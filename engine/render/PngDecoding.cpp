// libpng's simplified reader does the colour conversions (palettes, grey,
// 16 bits, missing alpha) in one pass; the order it writes is the canvas's
// 32-bit ARGB as it lies in memory on this machine.
#include "engine/render/PngDecoding.h"

#include <SDL_endian.h>
#include <png.h>

#include <cstdint>
#include <cstring>

namespace engine {

namespace {

#if SDL_BYTEORDER == SDL_LIL_ENDIAN
// This libpng format names bytes in memory order, blue first and alpha last. Read back as one
// little-endian 32-bit word, alpha lands in the top byte, where kAlphaMask looks for it.
constexpr png_uint_32 kCanvasOrder = PNG_FORMAT_BGRA;
#else
constexpr png_uint_32 kCanvasOrder = PNG_FORMAT_ARGB;
#endif
constexpr std::uint32_t kAlphaMask = 0xFF000000u;
constexpr int kCheckSide = 8;
constexpr std::uint32_t kMagenta = 0xFFFF00FFu;
constexpr std::uint32_t kDarkMagenta = 0xFF400040u;

}  // namespace

void paintPlaceholderChecks(void* pixels, int pitch, int width, int height) {
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(pixels) + static_cast<std::ptrdiff_t>(y) * pitch);
        // A check's colour follows from the parity of its column plus its row: pixel (8, 0) gives
        // 1 + 0 and is dark, (8, 8) gives 1 + 1 and is bright again.
        for (int x = 0; x < width; ++x) row[x] = ((x / kCheckSide + y / kCheckSide) % 2 == 0) ? kMagenta : kDarkMagenta;
    }
}

bool decodePngInto(const std::filesystem::path& file, int width, int height, void* pixels, int pitch,
                   OpacityMap& opacity, std::string& error) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) {
        error = image.message;
        png_image_free(&image);
        return false;
    }
    // This must come before the pixels are read: the caller's memory was sized for `width` ×
    // `height`, and libpng would write as many rows and columns as the file itself declares.
    if (static_cast<int>(image.width) != width || static_cast<int>(image.height) != height) {
        error = "the picture's size changed while it was read";
        png_image_free(&image);
        return false;
    }
    image.format = kCanvasOrder;
    // The stride counts components, which are single bytes in this 8-bit format, so the byte pitch
    // fits as it is.
    if (!png_image_finish_read(&image, nullptr, pixels, pitch, nullptr)) {
        error = image.message;
        png_image_free(&image);
        return false;
    }
    // The map is replaced only after a successful read; the early returns leave the caller's map
    // as it was. Rows go in one by one because the pitch may be wider than the pixels.
    opacity = OpacityMap(width, height);
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(pixels) +
                                                                 static_cast<std::ptrdiff_t>(y) * pitch);
        opacity.addRow(y, row, kAlphaMask);
    }
    opacity.finish();
    return true;
}

}  // namespace engine
