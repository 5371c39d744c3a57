// Decodes a PNG file straight into the canvas's pixel format, wherever the
// caller wants the pixels (a locked texture: no copy on the way), and notes
// which pixels are opaque. Safe on any thread: it touches no SDL state.
#pragma once

#include "engine/render/OpacityMap.h"

#include <filesystem>
#include <string>

namespace engine {

// Decodes `file`, which must be `width` × `height` pixels, into `pixels`
// (`pitch` bytes a row) and fills `opacity`. False, with the reason in
// `error`, when the file cannot be read or is not such a PNG.
bool decodePngInto(const std::filesystem::path& file, int width, int height, void* pixels, int pitch,
                   OpacityMap& opacity, std::string& error);

// Paints the placeholder's checkered magenta pattern, opaque, over
// `width` × `height` pixels of the canvas format.
void paintPlaceholderChecks(void* pixels, int pitch, int width, int height);

}  // namespace engine
