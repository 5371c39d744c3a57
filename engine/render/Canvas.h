// The design canvas (the game's design size) everything is drawn into.
// Headless it is a software renderer on a plain surface that needs no video
// device; in a window without a graphics card it is the same, shown on the
// window's own surface (only the changed parts, WindowSurfacePresenter); on a
// graphics card it is a render-target texture on the window's renderer.
// Either way it is shown whole and centred with bars (show-all). Textures for
// the canvas are created on renderer(), so the canvas must outlive every
// texture cache using it.
//
//   auto canvas = engine::Canvas::createHeadless();
//   engine::DrawList frame;
//   stage.draw(frame);
//   canvas->drawChanges(std::move(frame));   // only what changed since the last frame
//   canvas->savePng("shot.png");
#pragma once

#include "engine/app/AppSettings.h"
#include "engine/core/Geometry.h"
#include "engine/render/PixelRect.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace engine {

class CanvasDrawing;
class DrawList;
class SdlRenderer;
class WindowSurfacePresenter;

class Canvas {
public:
    // A software canvas on a surface; null (and a log line) on failure.
    static std::unique_ptr<Canvas> createHeadless(Size size = AppSettings{}.designSize);
    // A render-target canvas on `windowRenderer`; null (and a log line) when
    // the renderer cannot render to textures.
    static std::unique_ptr<Canvas> createForWindow(SDL_Renderer* windowRenderer, Size size = AppSettings{}.designSize);
    // A canvas in memory shown on `window`'s own surface (no renderer on the
    // window); null (and a log line) on failure.
    static std::unique_ptr<Canvas> createForWindowSurface(SDL_Window* window, Size size = AppSettings{}.designSize);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // The canvas's SDL pixel format; opaque pictures are kept in it so that
    // drawing them is a straight copy.
    static std::uint32_t pixelFormat();

    Size size() const { return size_; }
    bool isHeadless() const { return surface_ != nullptr && !presenter_; }
    // Shown on a window's surface rather than through a window renderer.
    bool showsOnWindowSurface() const { return presenter_ != nullptr; }
    // The renderer that draws into the canvas (textures are made on it).
    SDL_Renderer* renderer() const { return renderer_; }
    // The scene-graph renderer drawing into the canvas.
    SdlRenderer& painter() { return *painter_; }

    // Draws a frame's list over the whole canvas.
    void drawWhole(DrawList frame);
    // Draws only what differs between `frame` and the frame the canvas
    // shows (all of it when it shows none); false when nothing differed.
    bool drawChanges(DrawList frame);
    // The last frame was drawn over a cached layer of its unchanged bottom.
    bool drawsOverCachedLayer() const;
    // Points drawing at the canvas for drawing through painter() directly
    // and clears it to `color` (left out when the first picture drawn covers
    // the whole canvas). The next drawChanges draws whole.
    void beginFrame(Color4 color = {0, 0, 0, 255});
    // The canvas pixel at design position (x, y), origin bottom left.
    Color4 pixelAt(int x, int y) const;
    // Every pixel of the canvas in its own format, row by row from the top,
    // into `into` (resized to fit; its memory is reused).
    void readPixels(std::vector<std::uint32_t>& into) const;
    // The canvas as the bytes of a PNG file; nothing (and a log line) on failure.
    std::optional<std::string> png() const;
    // Writes the canvas as a PNG (at most 0644, whatever the umask); false
    // (and a log line) on failure.
    bool savePng(const std::filesystem::path& file) const;
    // Window mode: shows the canvas scaled to fit the window's
    // `outputWidth` × `outputHeight` pixels, centred with black bars. With
    // `changedOnly` only what was drawn since the last showing is sent
    // where the window allows it (on its surface); otherwise all of it and
    // the bars. A window exactly the canvas's size gets a plain copy.
    void present(int outputWidth, int outputHeight, bool changedOnly);
    // The window's size in pixels for a canvas on a window's surface.
    std::pair<int, int> windowSurfaceSize() const;

private:
    Canvas(Size size, SDL_Renderer* renderer, SDL_Surface* surface, SDL_Texture* target);
    void presentThroughRenderer(int outputWidth, int outputHeight);
    // The canvas read back as a 32-bit RGBA surface (caller frees); null on failure.
    SDL_Surface* readBack() const;

    Size size_;
    SDL_Renderer* renderer_;
    SDL_Surface* surface_;  // headless only; owned
    SDL_Texture* target_;   // window only; owned
    std::unique_ptr<SdlRenderer> painter_;
    std::unique_ptr<CanvasDrawing> drawing_;
    std::unique_ptr<WindowSurfacePresenter> presenter_;  // on a window's surface only
    std::vector<PixelRect> unshown_;                     // drawn since the last showing
};

}  // namespace engine
