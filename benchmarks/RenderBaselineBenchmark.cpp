// The floor to compare the game's own drawing against: a bare SDL2 software
// renderer, no scene graph, drawing a 640 × 960 opaque background and N
// alpha-blended sprites of a given size per frame. The "fps" counter is
// frames per second on one core. The rotated variant turns every sprite and
// smooths it, as a walking, turning creature would be drawn.
#include <SDL.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

constexpr int kCanvasWidth = 640;
constexpr int kCanvasHeight = 960;

struct SurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
struct RendererFree {
    void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
};
struct TextureFree {
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;
using RendererPtr = std::unique_ptr<SDL_Renderer, RendererFree>;
using TexturePtr = std::unique_ptr<SDL_Texture, TextureFree>;

// A picture made in memory: a soft gradient for the background, a round
// blob with a feathered edge for the sprites (so alpha blending has work).
SurfacePtr makePicture(int width, int height, bool round) {
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface) return nullptr;
    SDL_LockSurface(surface.get());
    const float radius = static_cast<float>(std::min(width, height)) / 2;
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < width; ++x) {
            Uint8 alpha = 255;
            if (round) {
                const float dx = static_cast<float>(x) + 0.5f - static_cast<float>(width) / 2;
                const float dy = static_cast<float>(y) + 0.5f - static_cast<float>(height) / 2;
                const float edge = radius - std::sqrt(dx * dx + dy * dy);
                alpha = edge <= 0 ? 0 : edge >= 4 ? 230 : static_cast<Uint8>(edge / 4 * 230);
            }
            row[x] = SDL_MapRGBA(surface->format, static_cast<Uint8>(200 + x % 56), static_cast<Uint8>(180 + y % 76),
                                 220, alpha);
        }
    }
    SDL_UnlockSurface(surface.get());
    return surface;
}

TexturePtr upload(SDL_Renderer* renderer, const SurfacePtr& picture) {
    if (!picture) return nullptr;
    TexturePtr texture(SDL_CreateTextureFromSurface(renderer, picture.get()));
    if (texture) SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    return texture;
}

struct Placement {
    float x, y, dx, dy, angle;
};

// Sprites scattered over the canvas by a fixed little generator, so every
// run draws the same frames.
std::vector<Placement> scatter(int count) {
    std::vector<Placement> sprites;
    std::uint32_t state = 12345;
    auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < count; ++i) {
        sprites.push_back({next() * kCanvasWidth, next() * kCanvasHeight, next() * 4 - 2, next() * 4 - 2, next() * 360});
    }
    return sprites;
}

void drawFrames(benchmark::State& state, bool rotated) {
    const int count = static_cast<int>(state.range(0));
    const int side = static_cast<int>(state.range(1));
    SurfacePtr canvas(SDL_CreateRGBSurfaceWithFormat(0, kCanvasWidth, kCanvasHeight, 32, SDL_PIXELFORMAT_ARGB8888));
    RendererPtr renderer(canvas ? SDL_CreateSoftwareRenderer(canvas.get()) : nullptr);
    if (!renderer) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    TexturePtr background = upload(renderer.get(), makePicture(kCanvasWidth, kCanvasHeight, false));
    TexturePtr sprite = upload(renderer.get(), makePicture(side, side, true));
    if (!background || !sprite) {
        state.SkipWithError("could not make the pictures");
        return;
    }
    SDL_SetTextureBlendMode(background.get(), SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(sprite.get(), rotated ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    std::vector<Placement> sprites = scatter(count);
    const float half = static_cast<float>(side) / 2;

    for (auto _ : state) {
        SDL_RenderCopy(renderer.get(), background.get(), nullptr, nullptr);
        for (Placement& p : sprites) {
            p.x = std::fmod(p.x + p.dx + kCanvasWidth, static_cast<float>(kCanvasWidth));
            p.y = std::fmod(p.y + p.dy + kCanvasHeight, static_cast<float>(kCanvasHeight));
            const SDL_FRect where{p.x - half, p.y - half, static_cast<float>(side), static_cast<float>(side)};
            if (rotated) {
                p.angle += 1;
                SDL_RenderCopyExF(renderer.get(), sprite.get(), nullptr, &where, p.angle, nullptr, SDL_FLIP_NONE);
            } else {
                SDL_RenderCopyF(renderer.get(), sprite.get(), nullptr, &where);
            }
        }
        SDL_RenderFlush(renderer.get());
        benchmark::DoNotOptimize(canvas->pixels);
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_BaselineSprites(benchmark::State& state) { drawFrames(state, false); }
void BM_BaselineRotatedSprites(benchmark::State& state) { drawFrames(state, true); }

// {sprite count, sprite side in pixels}
BENCHMARK(BM_BaselineSprites)
    ->Args({0, 64})
    ->Args({12, 128})
    ->Args({50, 64})
    ->Args({200, 64})
    ->Args({20, 256})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BaselineRotatedSprites)->Args({12, 128})->Args({200, 64})->Unit(benchmark::kMillisecond);

}  // namespace
