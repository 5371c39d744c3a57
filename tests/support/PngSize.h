// Width and height of a PNG read from its header, for tests that check the
// shots a run wrote without decoding them.
#pragma once

#include "support/ScratchFiles.h"

#include <cstddef>
#include <filesystem>
#include <ostream>
#include <string>

namespace testsupport {

struct PngSize {
    unsigned width = 0;
    unsigned height = 0;
    bool operator==(const PngSize&) const = default;
};

// So a failed comparison reads "640x960".
inline std::ostream& operator<<(std::ostream& out, const PngSize& size) {
    return out << size.width << "x" << size.height;
}

// {0, 0} when the file is missing or not a PNG.
inline PngSize pngSize(const std::filesystem::path& file) {
    const std::string bytes = readFile(file);
    static const std::string kSignature = "\x89PNG\r\n\x1a\n";
    if (bytes.size() < 24 || bytes.compare(0, kSignature.size(), kSignature) != 0) return {};
    auto bigEndian = [&bytes](std::size_t at) {
        unsigned value = 0;
        for (std::size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
        return value;
    };
    return {bigEndian(16), bigEndian(20)};
}

}  // namespace testsupport
