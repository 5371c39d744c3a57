// The canvas in memory blends pictures and translucent fills itself: every
// value of a channel, of its alpha and of the pixel under it gives what
// SDL's software blitter gives, and single drawings of every kind it takes
// over (untinted, tinted, faded, mirrored, at another size, at fractional
// places, cut by the clip and the canvas's edges) leave the canvas as the
// plain SDL drawing of the reference mode does.
#include "engine/render/Canvas.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SoftwareBlending.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <random>
#include <vector>

namespace {

using engine::Color3;
using engine::Color4;
using engine::PixelRect;
using engine::Size;
using engine::Transform;

namespace blending = engine::software_blending;

// The size and the packing in fillEveryCombination belong together: 4096 × 4096 is 2^24, which is
// 256 × 256 × 256. A side of 2048 gives 2^22 pixels, and the value underneath would then stop at
// 63.
constexpr int kSide = 4096;  // 4096 × 4096: every channel × alpha × under value once

// Owns one 32-bit SDL surface and frees it at the end of the scope. Copying is deleted because two
// owners would free the same surface twice. Creation can fail and leave a null surface, so each
// test asserts on it before calling pixels(), which dereferences it.
struct Surface {
    explicit Surface(int width, int height)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)) {}
    ~Surface() { SDL_FreeSurface(surface); }
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
    // The tests index this as one flat array and pass width * 4 as the row length. That holds
    // because rows of four-byte pixels need no padding.
    std::uint32_t* pixels() const { return static_cast<std::uint32_t*>(surface->pixels); }
    SDL_Surface* surface;
};

// Pixel i holds red i % 256 over alpha (i / 256) % 256, and under it red i / 65536;
// the other channels are random.
void fillEveryCombination(const Surface& picture, const Surface& under) {
    // The fixed seed gives the same pixels on every run, so a mismatch can be reproduced.
    std::mt19937 random(7);
    for (int i = 0; i < kSide * kSide; ++i) {
        // The three lowest bytes of i become the three swept values: i = 0x80FF40 gives red 0x40
        // and alpha 0xFF over a red of 0x80.
        const auto red = static_cast<std::uint32_t>(i & 0xFF);
        const auto alpha = static_cast<std::uint32_t>((i >> 8) & 0xFF);
        const auto below = static_cast<std::uint32_t>((i >> 16) & 0xFF);
        picture.pixels()[i] = alpha << 24 | red << 16 | (random() & 0xFFFFu);
        // The alpha underneath is random too, and the comparison covers whole pixels, so the alpha
        // written to the canvas has to match as well as the colours.
        under.pixels()[i] = (random() & 0xFF000000u) | below << 16 | (random() & 0xFFFFu);
    }
}

// Counts whole pixels that differ, not channels, so a failure prints how widespread the mismatch
// is.
long differences(const std::uint32_t* a, const std::uint32_t* b, std::size_t count) {
    long different = 0;
    for (std::size_t i = 0; i < count; ++i) different += a[i] != b[i];
    return different;
}

TEST(SoftwareBlending, ATintedOrFadedPictureBlendsAsSdlBlendsIt) {
    Surface picture(kSide, kSide);
    Surface under(kSide, kSide);
    Surface bySdl(kSide, kSide);
    ASSERT_TRUE(picture.surface && under.surface && bySdl.surface);
    fillEveryCombination(picture, under);
    const std::size_t count = static_cast<std::size_t>(kSide) * kSide;
    struct Case {
        Color3 tint;
        std::uint8_t opacity;
    };
    // Each case has a tint or an opacity below 255; plain white at 255 is the next test's subject.
    // The values include the ends of the range, where rounding is most likely to differ: opacities
    // 1 and 254, and channels 0, 1 and 255.
    const Case cases[] = {{{255, 255, 255}, 128}, {{200, 100, 50}, 255}, {{200, 100, 50}, 77},
                          {{0, 255, 1}, 254},     {{255, 255, 255}, 1},  {{13, 255, 255}, 255}};
    std::vector<std::uint32_t> ours(count);
    SDL_SetSurfaceBlendMode(picture.surface, SDL_BLENDMODE_BLEND);
    for (const Case& c : cases) {
        // Blending overwrites its destination, so both copies start again from the same untouched
        // pixels in each case. Otherwise the second case would be drawn over the result of the
        // first.
        std::memcpy(bySdl.pixels(), under.pixels(), count * 4);
        std::memcpy(ours.data(), under.pixels(), count * 4);
        // The tint and opacity stay set on the surface until changed, so both are set for every
        // case. SDL applies them while blitting and leaves the picture's own pixels alone, which
        // is why blendPicture can read the same pixels and take the two as arguments.
        SDL_SetSurfaceColorMod(picture.surface, c.tint.r, c.tint.g, c.tint.b);
        SDL_SetSurfaceAlphaMod(picture.surface, c.opacity);
        ASSERT_EQ(SDL_BlitSurface(picture.surface, nullptr, bySdl.surface, nullptr), 0);
        blending::blendPicture(picture.pixels(), kSide * 4, ours.data(), kSide * 4, kSide, kSide, c.tint, c.opacity);
        EXPECT_EQ(differences(ours.data(), bySdl.pixels(), count), 0)
            << "tint " << int{c.tint.r} << " " << int{c.tint.g} << " " << int{c.tint.b} << ", opacity "
            << int{c.opacity};
    }
}

TEST(SoftwareBlending, AnUntintedPictureBlendsAsSdlBlendsItWhereSdlIsSeenToBlendAlike) {
    if (!blending::sdlBlendsPlainPicturesAlike()) GTEST_SKIP() << "SDL blends untinted pictures its own way here";
    Surface picture(kSide, kSide);
    Surface under(kSide, kSide);
    ASSERT_TRUE(picture.surface && under.surface);
    fillEveryCombination(picture, under);
    const std::size_t count = static_cast<std::size_t>(kSide) * kSide;
    // The copy must be taken before the blit, because here SDL blends straight into the surface
    // underneath.
    std::vector<std::uint32_t> ours(under.pixels(), under.pixels() + count);
    SDL_SetSurfaceBlendMode(picture.surface, SDL_BLENDMODE_BLEND);
    ASSERT_EQ(SDL_BlitSurface(picture.surface, nullptr, under.surface, nullptr), 0);
    blending::blendPlainPicture(picture.pixels(), kSide * 4, ours.data(), kSide * 4, kSide, kSide);
    EXPECT_EQ(differences(ours.data(), under.pixels(), count), 0);
}

TEST(SoftwareBlending, ATranslucentColourBlendsAsSdlFillsIt) {
    // Every alpha over every value under it (rows of 4096 random pixels).
    constexpr int kWidth = 4096;
    // Four rows of 4096 make 16384 random pixels, so each of the 256 values of a channel turns up
    // about 64 times.
    constexpr int kRows = 4;
    Surface bySdl(kWidth, kRows);
    ASSERT_TRUE(bySdl.surface);
    // This renderer draws into the surface's own memory, so its result can be read directly from
    // bySdl.
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(bySdl.surface);
    ASSERT_NE(renderer, nullptr);
    std::mt19937 random(11);
    std::vector<std::uint32_t> under(kWidth * kRows);
    for (std::uint32_t& pixel : under) pixel = random();
    std::vector<std::uint32_t> ours;
    // Alphas 0 and 255 are left out, as neither is translucent.
    for (int alpha = 1; alpha < 255; ++alpha) {
        const Color4 colour{static_cast<std::uint8_t>(random()), static_cast<std::uint8_t>(random()),
                            static_cast<std::uint8_t>(random()), static_cast<std::uint8_t>(alpha)};
        std::memcpy(bySdl.pixels(), under.data(), under.size() * 4);
        ours = under;
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, colour.r, colour.g, colour.b, colour.a);
        SDL_RenderFillRect(renderer, nullptr);
        // SDL may queue drawing commands. Without the flush the comparison could read pixels that
        // the fill has not reached yet, and a late fill could land on the next round's fresh copy.
        SDL_RenderFlush(renderer);
        blending::blendColour(ours.data(), kWidth * 4, kWidth, kRows, colour);
        ASSERT_EQ(differences(ours.data(), bySdl.pixels(), ours.size()), 0) << "alpha " << alpha;
    }
    // The renderer draws into bySdl's surface, so it goes first; the surface is freed when the
    // scope ends.
    SDL_DestroyRenderer(renderer);
}

// One drawing on the canvas, through the renderer (which blends in memory
// where it can) and through the reference mode (plain SDL).
class DrawingInMemory : public testing::Test {
protected:
    static constexpr Size kCanvas{200, 150};

    // The video driver is chosen before any canvas is created, and one already set in the
    // environment is kept, since setenv is told not to overwrite.
    DrawingInMemory() {
        ::setenv("SDL_VIDEODRIVER", "dummy", 0);
        for (auto& canvas : canvases) canvas = engine::Canvas::createHeadless(kCanvas);
    }

    void SetUp() override {
        // An SDL texture belongs to the renderer that made it, so each canvas gets its own pair.
        // The same sizes and seeds give both canvases identical pixels.
        for (int i = 0; i < 2; ++i) {
            ASSERT_NE(canvases[i], nullptr);
            background[i] = madePicture(canvases[i]->renderer(), 200, 150, 0);
            picture[i] = madePicture(canvases[i]->renderer(), 37, 23, 1);
        }
        ASSERT_NE(picture[0]->pixelsInMemory().pixels, nullptr) << "pictures on the canvas in memory are readable";
    }

    // Soft-edged, with see-through and opaque parts and every colour.
    static std::shared_ptr<engine::Texture> madePicture(SDL_Renderer* renderer, int width, int height, int seed) {
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width * height));
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // Seed 0 is opaque throughout, for the background. Otherwise the alpha climbs by
                // 29 per column and 13 per row, wraps at 300 and is capped at 255: along the top
                // row, x = 0 gives 0, x = 9 gives 261 and so 255, and x = 11 gives 319 and so 19.
                const auto alpha = static_cast<std::uint32_t>(seed == 0 ? 255 : (x * 29 + y * 13) % 300 > 255 ? 255 : (x * 29 + y * 13) % 300);
                pixels[static_cast<std::size_t>(y * width + x)] =
                    alpha << 24 | static_cast<std::uint32_t>((x * 7 + seed * 40) % 256) << 16 |
                    static_cast<std::uint32_t>((y * 11 + seed * 90) % 256) << 8 | static_cast<std::uint32_t>((x * y) % 256);
            }
        }
        return engine::TextureCache::fromPixels(renderer, width, height, pixels.data(), "made");
    }

    // One row of the tables below. For a fill only the place, size and clip count; the tint,
    // opacity and mirroring are ignored and the colour is passed separately.
    struct Drawing {
        const char* what;
        Transform place;  // of the picture's bottom-left corner, design space
        Size size;
        Color3 tint;
        std::uint8_t opacity;
        bool flipX;
        std::optional<PixelRect> clip;
    };

    // Draws d on canvas 0 in the renderer's usual way or on canvas 1 in reference mode, and
    // returns the finished pixels. With a fill colour it fills the rectangle; without one it draws
    // the picture.
    std::vector<std::uint32_t> drawn(int which, const Drawing& d, std::optional<Color4> fill) {
        engine::Canvas& canvas = *canvases[which];
        engine::SdlRenderer& painter = canvas.painter();
        canvas.beginFrame();
        painter.setReferenceMode(which == 1);
        // The opaque background covers the whole canvas before the clip is set, so nothing from an
        // earlier drawing can show through.
        painter.drawFrame({background[which], {{0, 0}, background[which]->size()}, "made"}, Transform::identity(),
                          kCanvas, {255, 255, 255}, 255, false);
        painter.setClip(d.clip);
        if (fill) {
            painter.fillRect(d.place, d.size, *fill);
        } else {
            painter.drawFrame({picture[which], {{0, 0}, picture[which]->size()}, "made"}, d.place, d.size, d.tint,
                              d.opacity, d.flipX);
        }
        // The clip is lifted again so that it cannot cut the background of the next drawing.
        painter.setClip(std::nullopt);
        painter.finishFrame();
        std::vector<std::uint32_t> pixels;
        canvas.readPixels(pixels);
        return pixels;
    }

    // Members are destroyed in reverse order, so the textures are released before the canvases
    // whose renderers made them. Keep the canvases declared first.
    std::unique_ptr<engine::Canvas> canvases[2];
    std::shared_ptr<engine::Texture> background[2];
    std::shared_ptr<engine::Texture> picture[2];
};

TEST_F(DrawingInMemory, EveryKindOfDrawingGivesThePixelsOfThePlainWay) {
    const Size size{37, 23};
    const Color3 white{255, 255, 255};
    const Color3 pink{255, 160, 200};
    // Design space counts up from the bottom and the clip counts rows down from the top. A picture
    // 23 high at y = 50 on a canvas 150 high covers rows 150 - 50 - 23 = 77 to 100. The clip is
    // given by its edges: columns 50 to 70 and rows 80 to 95.
    const PixelRect clip{50, 80, 70, 95};  // cuts the picture at (40, 77)–(77, 100) on every side
    // Size 37 × 23 is the picture's own, so any other size makes the drawing scale. At (180, 140)
    // it reaches 217 across and 163 up, past the canvas's 200 and 150. Fractional places check
    // that both ways settle on the same pixels.
    const Drawing drawings[] = {
        {"untinted", Transform::translation(40, 50), size, white, 255, false, {}},
        {"untinted at a fractional place, cut by the clip", Transform::translation(40.6f, 50.3f), size, white, 255,
         false, clip},
        {"untinted and larger", Transform::translation(40, 50), {41.3f, 27.9f}, white, 255, false, {}},
        {"tinted", Transform::translation(40, 50), size, pink, 255, false, {}},
        {"faded", Transform::translation(40, 50), size, white, 90, false, {}},
        {"tinted and faded at a fractional place", Transform::translation(40.6f, 50.3f), size, pink, 140, false, {}},
        {"faded, cut by the clip", Transform::translation(40, 50), size, white, 90, false, clip},
        {"faded, over the left and bottom edges", Transform::translation(-10.4f, -7.7f), size, white, 200, false, {}},
        {"faded, over the right and top edges", Transform::translation(180, 140), size, pink, 200, false, {}},
        {"mirrored", Transform::translation(40, 50), size, white, 255, true, {}},
        {"mirrored, cut by the clip", Transform::translation(40, 50), size, white, 255, true, clip},
        {"mirrored and faded", Transform::translation(40.5f, 50), size, pink, 100, true, {}},
        {"upside down", Transform::translation(40, 80) * Transform::scaling(1, -1), size, white, 255, false, {}},
        {"upside down and mirrored, faded", Transform::translation(40, 80) * Transform::scaling(1, -1), size, pink, 70,
         true, {}},
        {"faded and larger", Transform::translation(40, 50), {41.3f, 27.9f}, white, 150, false, {}},
        {"tinted and smaller", Transform::translation(40.2f, 50.7f), {30, 19}, pink, 255, false, {}},
        {"faded and larger, cut by the clip", Transform::translation(40, 50), {45, 27}, white, 150, false, clip},
        {"faded and larger, over the edge", Transform::translation(180, 50), {45, 27}, white, 150, false, {}},
        {"mirrored and larger", Transform::translation(40, 50), {45, 27}, white, 255, true, {}},
    };
    for (const Drawing& d : drawings) {
        // An expectation, not an assertion, so one mismatch does not hide the drawings after it.
        EXPECT_EQ(drawn(0, d, std::nullopt), drawn(1, d, std::nullopt)) << d.what;
    }
    // The fill over the edges runs from -5.5 to 294.5 across and from 140 to 170 up, so it passes
    // the left, right and top edges at once. For the one 0.4 wide, both ways must agree on whether
    // it marks any pixels.
    const Drawing fills[] = {
        {"a dim over all of it", Transform::identity(), kCanvas, white, 255, false, {}},
        {"a dim cut by the clip", Transform::identity(), kCanvas, white, 255, false, clip},
        {"a fill at fractional places", Transform::translation(20.7f, 30.2f), {50.6f, 20.5f}, white, 255, false, {}},
        {"a fill over the edges", Transform::translation(-5.5f, 140), {300, 30}, white, 255, false, {}},
        {"a fill thinner than a pixel", Transform::translation(20, 30), {0.4f, 20}, white, 255, false, {}},
    };
    for (const Drawing& d : fills) {
        // An alpha of 1 barely changes the background, so an error of a single step in rounding
        // would show there.
        for (const Color4 colour : {Color4{30, 30, 30, 220}, Color4{250, 100, 0, 1}, Color4{0, 200, 90, 128}}) {
            EXPECT_EQ(drawn(0, d, colour), drawn(1, d, colour)) << d.what << ", alpha " << int{colour.a};
        }
    }
}

}  // namespace
