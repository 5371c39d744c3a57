// The design canvas (the game's design size) everything is drawn into. In a window it is a
// render-target texture on the window's renderer, shown whole and centred
// with bars (show-all); headless it is a software renderer on a plain surface
// that needs no video device. Textures for the canvas are created on
// renderer(), so the canvas must outlive every texture cache using it.
//
//   auto canvas = engine::Canvas::createHeadless();
//   canvas->beginFrame({0, 0, 0, 255});
//   stage.draw(canvas->painter());
//   canvas->savePng("shot.png");
#pragma once

#include "engine/app/AppSettings.h"
#include "engine/core/Geometry.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class SdlRenderer;


class Canvas {
public:
    // A software canvas on a surface; null (and a log line) on failure.
    static std::unique_ptr<Canvas> createHeadless(Size size = AppSettings{}.designSize);
    // A render-target canvas on `windowRenderer`; null (and a log line) when
    // the renderer cannot render to textures.
    static std::unique_ptr<Canvas> createForWindow(SDL_Renderer* windowRenderer, Size size = AppSettings{}.designSize);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // The canvas's SDL pixel format; opaque pictures are kept in it so that
    // drawing them is a straight copy.
    static std::uint32_t pixelFormat();

    Size size() const { return size_; }
    bool isHeadless() const { return surface_ != nullptr; }
    // The renderer that draws into the canvas (textures are made on it).
    SDL_Renderer* renderer() const { return renderer_; }
    // The scene-graph renderer drawing into the canvas.
    SdlRenderer& painter() { return *painter_; }

    // Points drawing at the canvas and clears it to `color` (left out when the
    // first picture drawn covers the whole canvas).
    void beginFrame(Color4 color = {0, 0, 0, 255});
    // The canvas pixel at design position (x, y), origin bottom left.
    Color4 pixelAt(int x, int y) const;
    // The canvas as the bytes of a PNG file; nothing (and a log line) on failure.
    std::optional<std::string> png() const;
    // Writes the canvas as a PNG (at most 0644, whatever the umask); false
    // (and a log line) on failure.
    bool savePng(const std::filesystem::path& file) const;
    // Window mode: draws the canvas scaled to fit `outputWidth` × `outputHeight`
    // of `windowRenderer`, centred with black bars, and presents the window.
    // A window exactly the canvas's size gets a plain copy, neither cleared
    // nor scaled.
    void presentScaled(SDL_Renderer* windowRenderer, int outputWidth, int outputHeight);

private:
    Canvas(Size size, SDL_Renderer* renderer, SDL_Surface* surface, SDL_Texture* target);
    // The canvas read back as a 32-bit RGBA surface (caller frees); null on failure.
    SDL_Surface* readBack() const;

    Size size_;
    SDL_Renderer* renderer_;
    SDL_Surface* surface_;  // headless only; owned
    SDL_Texture* target_;   // window only; owned
    std::unique_ptr<SdlRenderer> painter_;
};

}  // namespace engine
