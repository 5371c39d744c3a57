// A picture declaring more pixels than any screen needs is refused from its
// header, before decoding: a small file may declare gigabytes of pixels.
#include "engine/content/ResourceLocator.h"
#include "engine/render/Canvas.h"
#include "engine/render/ImageHeader.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "support/ScratchFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// A PNG signature and header chunk declaring `width` × `height`, then junk:
// the header is all the check may read.
std::string pngHeader(std::uint32_t width, std::uint32_t height) {
    std::string bytes = "\x89PNG\r\n\x1a\n";
    // The explicit length keeps the leading zero bytes, at which a plain string literal would end.
    // They are the chunk's length, 13, written in four bytes.
    bytes += std::string("\0\0\0\x0d", 4) + "IHDR";
    for (std::uint32_t value : {width, height}) {
        // Highest byte first, as PNG stores numbers: 20000 is 0x4e20 and becomes 00 00 4e 20.
        for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((value >> shift) & 0xff);
    }
    // No valid checksum or picture data follows, so a file made here never decodes, whatever size
    // it declares.
    bytes += std::string(64, '\x55');
    return bytes;
}

TEST(ImageHeader, ReadsTheDeclaredSizeOfAPng) {
    testsupport::ScratchFolder folder;
    // The two sides differ, so a reader that swapped them would be caught.
    testsupport::writeFile(folder.path() / "a.png", pngHeader(20000, 300));
    // Long enough to hold a header, so only its wrong signature can rule it out; the next file
    // starts correctly but ends too soon.
    testsupport::writeFile(folder.path() / "b.png", "not a picture at all, and long enough");
    testsupport::writeFile(folder.path() / "c.png", "\x89PNG");
    const auto size = engine::declaredPngSize(folder.path() / "a.png");
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, 20000u);
    EXPECT_EQ(size->height, 300u);
    EXPECT_FALSE(engine::declaredPngSize(folder.path() / "b.png"));
    EXPECT_FALSE(engine::declaredPngSize(folder.path() / "c.png"));
    // A file that does not exist gives an empty result, just like an unreadable one.
    EXPECT_FALSE(engine::declaredPngSize(folder.path() / "missing.png"));
}

// The limit holds for each side: 4097 x 16 is refused although it has only 65552 pixels.
struct CapCase {
    std::uint32_t width;
    std::uint32_t height;
    bool refused;
};

class ImageSizeCap : public testing::TestWithParam<CapCase> {};

TEST_P(ImageSizeCap, PicturesBeyondTheCapAreRefusedWithOneLine) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    testsupport::ScratchFolder folder;
    testsupport::writeFile(folder.path() / "big.png", pngHeader(GetParam().width, GetParam().height));
    auto canvas = engine::Canvas::createHeadless();
    ASSERT_NE(canvas, nullptr);
    engine::ResourceLocator locator(folder.path());
    engine::TextureCache textures(canvas->renderer(), locator);
    // Started after the canvas is made, so only what the two loads say is counted.
    testing::internal::CaptureStderr();
    const auto texture = textures.load("big.png");
    // The second load must stay silent for the one-line check below to hold.
    textures.load("big.png");
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(texture->isPlaceholder()) << "refused or undecodable, the placeholder shows";
    const std::string sizeText = std::to_string(GetParam().width) + " x " + std::to_string(GetParam().height);
    if (GetParam().refused) {
        EXPECT_NE(said.find(sizeText + " pixels, more than 4096 x 4096"), std::string::npos) << said;
        // The first and last line break are the same one only if there is a single line. Empty
        // output would pass here, but the check above has then already failed.
        EXPECT_EQ(said.find('\n'), said.rfind('\n')) << "one line:\n" << said;
    } else {
        // The picture at the limit may be reported as undecodable, but not as too large.
        EXPECT_EQ(said.find("more than 4096"), std::string::npos) << said;
    }
}

// One past the limit on either side, and exactly on it, so a comparison off by one shows up.
INSTANTIATE_TEST_SUITE_P(Sizes, ImageSizeCap,
                         testing::Values(CapCase{20000, 20000, true}, CapCase{4097, 16, true}, CapCase{16, 4097, true},
                                         CapCase{4096, 4096, false}));

}  // namespace
