// A minimal PNG writer (stored deflate blocks, no compression) so the tests
// can make pictures of exact sizes without any image library.
#include "support/TestFiles.h"

#include <array>
#include <fstream>
#include <vector>

namespace shelltest {

namespace {

// Builds a one-colour PNG in memory, then writes it out in a single call. writePng lays out the
// raw rows, zlibStored wraps them in a zlib stream, and putChunk frames each part with its length
// and a checksum from crc32. putBigEndian supplies the multi-byte numbers, except the block
// lengths in zlibStored, which are little-endian. The checksum table is computed on the first call
// and kept.
std::uint32_t crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    // Inverted on entry and on return, so an earlier result passed as `crc` continues that sum:
    // the two inversions cancel.
    crc = ~crc;
    for (std::size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xff] ^ (crc >> 8);
    return ~crc;
}

void putBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// `type` must point to at least four characters. The length counts `data` alone, but the checksum
// covers type and data, hence the joined copy.
void putChunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data) {
    putBigEndian(out, static_cast<std::uint32_t>(data.size()));
    std::vector<std::uint8_t> typed(type, type + 4);
    typed.insert(typed.end(), data.begin(), data.end());
    out.insert(out.end(), typed.begin(), typed.end());
    putBigEndian(out, crc32(typed.data(), typed.size()));
}

std::vector<std::uint8_t> zlibStored(const std::vector<std::uint8_t>& raw) {
    std::vector<std::uint8_t> out = {0x78, 0x01};
    std::size_t offset = 0;
    // A stored block's length has 16 bits, so 70000 bytes become blocks of 65535 and 4465, the
    // second flagged as last. Testing at the end gives empty input its one final block.
    do {
        const std::size_t length = std::min<std::size_t>(65535, raw.size() - offset);
        const bool last = offset + length == raw.size();
        out.push_back(last ? 1 : 0);
        out.push_back(static_cast<std::uint8_t>(length & 0xff));
        out.push_back(static_cast<std::uint8_t>(length >> 8));
        // The length again with its bits flipped, as the format demands: 5 is written 05 00 fa ff.
        out.push_back(static_cast<std::uint8_t>(~length & 0xff));
        out.push_back(static_cast<std::uint8_t>((~length >> 8) & 0xff));
        out.insert(out.end(), raw.begin() + static_cast<long>(offset), raw.begin() + static_cast<long>(offset + length));
        offset += length;
    } while (offset < raw.size());
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (std::uint8_t byte : raw) {
        // Adler-32 of the uncompressed bytes. Reducing at each step keeps both sums below 65521,
        // so `b` fits the upper 16 bits.
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    putBigEndian(out, (b << 16) | a);
    return out;
}

}  // namespace

void writePng(const std::filesystem::path& file, int width, int height, std::uint32_t rgba) {
    std::vector<std::uint8_t> raw;
    raw.reserve(static_cast<std::size_t>((width * 4 + 1) * height));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);  // no filter
        for (int x = 0; x < width; ++x) {
            // The top byte goes first: 0xff000080 is red at about half opacity.
            for (int shift = 24; shift >= 0; shift -= 8) raw.push_back(static_cast<std::uint8_t>(rgba >> shift));
        }
    }
    std::vector<std::uint8_t> header;
    putBigEndian(header, static_cast<std::uint32_t>(width));
    putBigEndian(header, static_cast<std::uint32_t>(height));
    // Bit depth 8 and colour type 6 (RGBA), then the standard compression and filter methods and
    // no interlacing.
    header.insert(header.end(), {8, 6, 0, 0, 0});

    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    putChunk(png, "IHDR", header);
    putChunk(png, "IDAT", zlibStored(raw));
    putChunk(png, "IEND", {});
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                                static_cast<std::streamsize>(png.size()));
}

void writeText(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    testsupport::writeFile(file, text);
}

}  // namespace shelltest
