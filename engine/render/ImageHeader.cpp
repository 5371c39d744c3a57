// A PNG starts with its 8-byte signature and then the IHDR chunk: a 4-byte
// length, "IHDR", and the width and height as big-endian 32-bit numbers.
#include "engine/render/ImageHeader.h"

#include <array>
#include <cstring>
#include <fstream>

namespace engine {

namespace {

constexpr std::array<unsigned char, 8> kPngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr std::size_t kHeaderBytes = 24;

std::uint32_t bigEndian(const unsigned char* bytes) {
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) | (std::uint32_t{bytes[2]} << 8) |
           std::uint32_t{bytes[3]};
}

}  // namespace

std::optional<DeclaredSize> declaredPngSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, kHeaderBytes> header{};
    if (!in.read(reinterpret_cast<char*>(header.data()), static_cast<std::streamsize>(header.size()))) {
        return std::nullopt;
    }
    if (std::memcmp(header.data(), kPngSignature.data(), kPngSignature.size()) != 0) return std::nullopt;
    if (std::memcmp(header.data() + 12, "IHDR", 4) != 0) return std::nullopt;
    return DeclaredSize{bigEndian(header.data() + 16), bigEndian(header.data() + 20)};
}

}  // namespace engine
