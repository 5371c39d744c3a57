// The canvas is 32-bit ARGB; a window surface of the same channel layout
// (ARGB or XRGB, the usual on X11 and Wayland) is written directly, any
// other through a staging surface and SDL's conversion.
#include "engine/render/WindowSurfacePresenter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

// Each call to present fetches the window's surface and, when its address or size differs from the
// last one, rebuilds the destination rectangle, the scaler and the staging surface. drawArea
// relies on that shared state, so it runs only after this step. It turns each canvas area into
// window pixels, by row copies when the sizes match and by the scaler otherwise, and appends the
// rectangle it wrote to a list. That list then decides what SDL sends to the display.
bool sameLayout(const SDL_Surface* surface) {
    // Both formats keep red, green and blue in the same bits of a 32-bit pixel and differ only in
    // the top byte, so rows can be copied without conversion.
    return surface->format->format == SDL_PIXELFORMAT_ARGB8888 || surface->format->format == SDL_PIXELFORMAT_RGB888;
}

SDL_Rect sdlRect(const PixelRect& r) { return {r.x0, r.y0, r.width(), r.height()}; }

}  // namespace

WindowSurfacePresenter::WindowSurfacePresenter(SDL_Window* window) : window_(window) {}

WindowSurfacePresenter::~WindowSurfacePresenter() {
    // Only the staging surface is owned here; the window's surface belongs to SDL and must not be
    // freed.
    if (staging_) SDL_FreeSurface(staging_);
}

std::pair<int, int> WindowSurfacePresenter::outputSize() const {
    int width = 0;
    int height = 0;
    SDL_GetWindowSizeInPixels(window_, &width, &height);
    return {width, height};
}

PixelRect WindowSurfacePresenter::placeCanvas(int canvasWidth, int canvasHeight, int width, int height) {
    if (canvasWidth <= 0 || canvasHeight <= 0 || width <= 0 || height <= 0) return {};
    // The smaller ratio lets both sides fit. An 800 × 600 canvas on 1920 × 1080 gives min(2.4,
    // 1.8) = 1.8, so it is shown at 1440 × 1080 from x = 240.
    const double scale = std::min(static_cast<double>(width) / canvasWidth, static_cast<double>(height) / canvasHeight);
    // Rounding can reach 0 for a very thin canvas; the clamp keeps at least one pixel and never
    // exceeds the surface.
    const int shownWidth = std::clamp(static_cast<int>(std::lround(canvasWidth * scale)), 1, width);
    const int shownHeight = std::clamp(static_cast<int>(std::lround(canvasHeight * scale)), 1, height);
    const int left = (width - shownWidth) / 2;
    const int top = (height - shownHeight) / 2;
    return {left, top, left + shownWidth, top + shownHeight};
}

void WindowSurfacePresenter::drawArea(SDL_Surface* canvas, SDL_Surface* window, const PixelRect& area,
                                      std::vector<PixelRect>& shown) {
    // At equal size an area is only shifted by the destination's corner, then clipped to it, which
    // keeps the raw row copies below inside both surfaces.
    const bool oneToOne = destination_.width() == canvas->w && destination_.height() == canvas->h;
    const PixelRect out = oneToOne ? PixelRect{area.x0 + destination_.x0, area.y0 + destination_.y0,
                                               area.x1 + destination_.x0, area.y1 + destination_.y0}
                                         .intersection(destination_)
                                   : scaler_.affected(area);
    if (out.empty()) return;
    SDL_Surface* into = sameLayout(window) ? window : staging_;
    if (!into) return;
    const auto* source = static_cast<const std::uint32_t*>(canvas->pixels);
    if (oneToOne) {
        const int dx = destination_.x0;
        const int dy = destination_.y0;
        for (int y = out.y0; y < out.y1; ++y) {
            // Pitch counts bytes and may include padding, so rows are stepped in bytes;
            // subtracting dx and dy leads from window back to canvas coordinates.
            const auto* from = reinterpret_cast<const std::uint8_t*>(source) +
                               static_cast<std::ptrdiff_t>(y - dy) * canvas->pitch + static_cast<std::ptrdiff_t>(out.x0 - dx) * 4;
            auto* to = static_cast<std::uint8_t*>(into->pixels) + static_cast<std::ptrdiff_t>(y) * into->pitch +
                       static_cast<std::ptrdiff_t>(out.x0) * 4;
            std::memcpy(to, from, static_cast<std::size_t>(out.width()) * 4);
        }
    } else {
        scaler_.scale(source, canvas->pitch, static_cast<std::uint32_t*>(into->pixels), into->pitch, out);
    }
    if (into != window) {
        // The staging surface has the window's size, so one rectangle serves both sides.
        SDL_Rect from = sdlRect(out);
        SDL_Rect to = from;
        SDL_BlitSurface(into, &from, window, &to);
    }
    shown.push_back(out);
}

void WindowSurfacePresenter::present(SDL_Surface* canvas, const std::vector<PixelRect>& areas, bool whole) {
    SDL_Surface* window = SDL_GetWindowSurface(window_);
    if (!window || !canvas) return;
    // The size is compared too, since a new surface may reuse the old address.
    if (window != lastSurface_ || window->w != lastWidth_ || window->h != lastHeight_) {
        lastSurface_ = window;
        lastWidth_ = window->w;
        lastHeight_ = window->h;
        destination_ = placeCanvas(canvas->w, canvas->h, window->w, window->h);
        scaler_ = CanvasScaler(canvas->w, canvas->h, destination_);
        if (staging_) SDL_FreeSurface(staging_);
        staging_ = sameLayout(window)
                       ? nullptr
                       : SDL_CreateRGBSurfaceWithFormat(0, window->w, window->h, 32, SDL_PIXELFORMAT_ARGB8888);
        // A new surface holds nothing of the earlier frames, so the changed areas alone would
        // leave gaps.
        whole = true;
    }
    if (destination_.empty()) return;
    std::vector<PixelRect> shown;
    if (whole) {
        // The bars first: SDL fills them on an unlocked surface.
        const PixelRect bars[4] = {{0, 0, window->w, destination_.y0},
                                   {0, destination_.y1, window->w, window->h},
                                   {0, destination_.y0, destination_.x0, destination_.y1},
                                   {destination_.x1, destination_.y0, window->w, destination_.y1}};
        for (const PixelRect& bar : bars) {
            if (bar.empty()) continue;
            const SDL_Rect rect = sdlRect(bar);
            SDL_FillRect(window, &rect, SDL_MapRGB(window->format, 0, 0, 0));
        }
    }
    // Written directly only when the layouts match; the staging path blits,
    // which needs the window's surface unlocked.
    const bool locked = sameLayout(window) && SDL_MUSTLOCK(window) && SDL_LockSurface(window) == 0;
    if (whole) {
        drawArea(canvas, window, {0, 0, canvas->w, canvas->h}, shown);
    } else {
        for (const PixelRect& area : areas) drawArea(canvas, window, area, shown);
    }
    if (locked) SDL_UnlockSurface(window);
    // Nothing landed on the surface, for example because every area was clipped away.
    if (shown.empty()) return;
    // The bars are not in the list of shown rectangles, so a whole redraw updates the full
    // surface.
    if (whole) {
        SDL_UpdateWindowSurface(window_);
        return;
    }
    std::vector<SDL_Rect> rects;
    rects.reserve(shown.size());
    for (const PixelRect& r : shown) rects.push_back(sdlRect(r));
    SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
}

}  // namespace engine
