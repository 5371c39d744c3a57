// Shows an in-memory canvas in a window without a graphics card: the
// changed rectangles are copied (or, in a window not the canvas's size,
// scaled) onto the window's own surface, and only they are sent to the
// display (SDL_UpdateWindowSurfaceRects). The canvas stays whole and
// centred, black bars on the other axis.
#pragma once

#include "engine/render/CanvasScaler.h"
#include "engine/render/PixelRect.h"

#include <vector>

struct SDL_Surface;
struct SDL_Window;

namespace engine {

class WindowSurfacePresenter {
public:
    explicit WindowSurfacePresenter(SDL_Window* window);
    ~WindowSurfacePresenter();
    WindowSurfacePresenter(const WindowSurfacePresenter&) = delete;
    WindowSurfacePresenter& operator=(const WindowSurfacePresenter&) = delete;

    // Shows `areas` of `canvas` (canvas pixels), or all of it and the bars
    // when `whole` (a new or uncovered window). A window whose size changed
    // is always shown whole.
    void present(SDL_Surface* canvas, const std::vector<PixelRect>& areas, bool whole);
    // The window's size in pixels, as its surface has it.
    std::pair<int, int> outputSize() const;

private:
    // Where the canvas lands on a `width` × `height` surface.
    static PixelRect placeCanvas(int canvasWidth, int canvasHeight, int width, int height);
    void drawArea(SDL_Surface* canvas, SDL_Surface* window, const PixelRect& area, std::vector<PixelRect>& shown);

    SDL_Window* window_;
    SDL_Surface* lastSurface_ = nullptr;
    int lastWidth_ = 0;
    int lastHeight_ = 0;
    PixelRect destination_;
    CanvasScaler scaler_;
    // When the window's pixels are not 32-bit XRGB: scaled here first, then converted.
    SDL_Surface* staging_ = nullptr;
};

}  // namespace engine
