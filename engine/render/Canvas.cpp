// The design canvas in its two forms. Both are read back the same way, through
// the renderer, so a saved headless frame is exactly what a window shows
// before scaling.
#include "engine/render/Canvas.h"

#include "engine/core/FileAccess.h"
#include "engine/core/Log.h"
#include "engine/render/CanvasDrawing.h"
#include "engine/render/DrawList.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/WindowSurfacePresenter.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

// Four bytes a pixel, which readPixels relies on when it copies rows into 32-bit values.
constexpr Uint32 kPixelFormat = SDL_PIXELFORMAT_ARGB8888;
// Fills the parts of a redrawn area that no opaque drawing or cached layer provides.
constexpr Color4 kClearColor{0, 0, 0, 255};
// Several frames drawn between two showings: past this many rectangles the
// window gets the whole canvas.
constexpr std::size_t kMostUnshownAreas = 32;

// Rounds to nearest, as CanvasDrawing::canvasRect does, so the surface or texture and the changed
// rectangles agree on the canvas's size: 639.6 gives 640 in both.
int wholePixels(float designLength) {
    return static_cast<int>(std::lround(designLength));
}

// Draws into the canvas for as long as it lives, then restores what the
// renderer was pointed at before.
class TargetScope {
public:
    // A null target means a headless canvas, whose renderer draws into its surface anyway, so
    // nothing is switched. The previous target is read before the switch, or it would be lost.
    TargetScope(SDL_Renderer* renderer, SDL_Texture* target)
        : renderer_(renderer), previous_(SDL_GetRenderTarget(renderer)), switched_(target != nullptr) {
        if (switched_) SDL_SetRenderTarget(renderer_, target);
    }
    ~TargetScope() {
        // A null previous_ is a real value here: it points the renderer back at the window.
        if (switched_) SDL_SetRenderTarget(renderer_, previous_);
    }
    TargetScope(const TargetScope&) = delete;
    TargetScope& operator=(const TargetScope&) = delete;

private:
    SDL_Renderer* renderer_;
    SDL_Texture* previous_;
    bool switched_;
};

}  // namespace

std::uint32_t Canvas::pixelFormat() { return kPixelFormat; }

// Takes over either a surface with its renderer or a target texture, never both; the other one is
// null. The painter is built before the drawing, which keeps a reference to it.
Canvas::Canvas(Size size, SDL_Renderer* renderer, SDL_Surface* surface, SDL_Texture* target)
    : size_(size),
      renderer_(renderer),
      surface_(surface),
      target_(target),
      painter_(std::make_unique<SdlRenderer>(renderer, size)),
      drawing_(std::make_unique<CanvasDrawing>(*painter_, target, kClearColor)) {
    if (surface_) painter_->setCanvasSurface(surface_);
}

Canvas::~Canvas() {
    // The cached layer's texture belongs to renderer_, and destroying a renderer frees its
    // textures too, so the layer has to go first.
    drawing_.reset();
    if (target_) SDL_DestroyTexture(target_);
    // Only a canvas with a surface made its own renderer. A window's renderer belongs to the
    // caller and is left alone. The software renderer draws into the surface, so it is destroyed
    // before it.
    if (surface_) {
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
}

std::unique_ptr<Canvas> Canvas::createHeadless(Size size) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, wholePixels(size.width), wholePixels(size.height), 32,
                                                          kPixelFormat);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    // Covers both failures, since without a surface no renderer is attempted.
    if (!renderer) {
        logLine(std::string("cannot create the headless canvas: ") + SDL_GetError());
        if (surface) SDL_FreeSurface(surface);
        return nullptr;
    }
    // SDL starts with blending off for fills and lines, which would make translucent ones
    // overwrite what lies below.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    return std::unique_ptr<Canvas>(new Canvas(size, renderer, surface, nullptr));
}

std::unique_ptr<Canvas> Canvas::createForWindowSurface(SDL_Window* window, Size size) {
    if (!window || !SDL_GetWindowSurface(window)) {
        logLine(std::string("cannot show the canvas on the window: ") + SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<Canvas> canvas = createHeadless(size);
    // The presenter is all that sets this canvas apart from a headless one: with it, isHeadless()
    // turns false and present() has somewhere to show the surface.
    if (canvas) canvas->presenter_ = std::make_unique<WindowSurfacePresenter>(window);
    return canvas;
}

std::unique_ptr<Canvas> Canvas::createForWindow(SDL_Renderer* windowRenderer, Size size) {
    if (!windowRenderer || !SDL_RenderTargetSupported(windowRenderer)) {
        logLine("cannot create the window canvas: the renderer cannot draw into textures");
        return nullptr;
    }
    SDL_Texture* target = SDL_CreateTexture(windowRenderer, kPixelFormat, SDL_TEXTUREACCESS_TARGET,
                                            wholePixels(size.width), wholePixels(size.height));
    if (!target) {
        logLine(std::string("cannot create the window canvas: ") + SDL_GetError());
        return nullptr;
    }
    // Scaling the whole canvas to the window looks best smoothed. The canvas
    // is opaque, so it is copied onto the window, never blended.
    SDL_SetTextureScaleMode(target, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(target, SDL_BLENDMODE_NONE);
    return std::unique_ptr<Canvas>(new Canvas(size, windowRenderer, nullptr, target));
}

void Canvas::beginFrame(Color4 color) {
    if (target_) SDL_SetRenderTarget(renderer_, target_);
    // What is painted directly is not in any remembered list, so comparing the next frame with the
    // old one would miss it.
    drawing_->forget();
    painter_->clear(color);
    unshown_.assign(1, PixelRect{0, 0, wholePixels(size_.width), wholePixels(size_.height)});
}

void Canvas::drawWhole(DrawList frame) {
    // Set anew for each frame, because presenting leaves the renderer pointed at the window.
    if (target_) SDL_SetRenderTarget(renderer_, target_);
    drawing_->drawWhole(std::move(frame));
    // The whole canvas contains every rectangle still waiting, so it replaces them.
    unshown_.assign(1, PixelRect{0, 0, wholePixels(size_.width), wholePixels(size_.height)});
}

bool Canvas::drawsOverCachedLayer() const { return drawing_->drewOverLayer(); }

bool Canvas::drawChanges(DrawList frame) {
    if (target_) SDL_SetRenderTarget(renderer_, target_);
    // The reference is to the drawing's own list, which its next draw overwrites; the rectangles
    // are therefore copied into unshown_, where they gather until present().
    const std::vector<PixelRect>& changed = drawing_->drawChanges(std::move(frame));
    unshown_.insert(unshown_.end(), changed.begin(), changed.end());
    // With 20 areas waiting and 13 new ones the list reaches 33 and becomes a single whole-canvas
    // rectangle; exactly 32 are kept.
    if (unshown_.size() > kMostUnshownAreas) unshown_.assign(1, PixelRect{0, 0, wholePixels(size_.width), wholePixels(size_.height)});
    // Answers for this frame alone, even when areas of earlier frames are still waiting to be
    // shown.
    return !changed.empty();
}

Color4 Canvas::pixelAt(int x, int y) const {
    Color4 result{0, 0, 0, 0};
    const int width = wholePixels(size_.width);
    const int height = wholePixels(size_.height);
    // Outside the canvas the answer is transparent black, as it is when reading fails.
    if (x < 0 || y < 0 || x >= width || y >= height) return result;
    painter_->finishFrame();
    TargetScope scope(renderer_, target_);
    // SDL counts rows from the top: on a canvas 960 high, y = 0 reads row 959.
    SDL_Rect pixel{x, height - 1 - y, 1, 1};
    Uint8 rgba[4] = {0, 0, 0, 0};
    // RGBA32 names the byte order in memory, so rgba[0] is red on any processor.
    if (SDL_RenderReadPixels(renderer_, &pixel, SDL_PIXELFORMAT_RGBA32, rgba, 4) != 0) return result;
    return {rgba[0], rgba[1], rgba[2], rgba[3]};
}

SDL_Surface* Canvas::readBack() const {
    SDL_Surface* copy =
        SDL_CreateRGBSurfaceWithFormat(0, wholePixels(size_.width), wholePixels(size_.height), 32, SDL_PIXELFORMAT_RGBA32);
    if (!copy) return nullptr;
    painter_->finishFrame();
    // Puts the target back on the failure path as well.
    TargetScope scope(renderer_, target_);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, copy->pixels, copy->pitch) != 0) {
        SDL_FreeSurface(copy);
        return nullptr;
    }
    return copy;
}

void Canvas::readPixels(std::vector<std::uint32_t>& into) const {
    const int width = wholePixels(size_.width);
    const int height = wholePixels(size_.height);
    into.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    painter_->finishFrame();
    if (surface_) {
        // The surface is the canvas itself: once SDL has drawn what it queued, read it as it lies.
        SDL_RenderFlush(renderer_);
        // Row by row, since the surface's pitch may be larger than the width times four while
        // `into` is packed without gaps.
        for (int y = 0; y < height; ++y) {
            std::memcpy(into.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width),
                        static_cast<const Uint8*>(surface_->pixels) + static_cast<std::ptrdiff_t>(y) * surface_->pitch,
                        static_cast<std::size_t>(width) * 4);
        }
        return;
    }
    TargetScope scope(renderer_, target_);
    // An empty vector tells the caller that the read failed.
    if (SDL_RenderReadPixels(renderer_, nullptr, kPixelFormat, into.data(), width * 4) != 0) into.clear();
}

namespace {

// An SDL stream that appends whatever is written to it to a string.
SDL_RWops* appendingTo(std::string& bytes) {
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream) return nullptr;
    stream->type = SDL_RWOPS_UNKNOWN;
    // The stream keeps only a pointer, so the string must outlive it; closing frees the stream and
    // leaves the string.
    stream->hidden.unknown.data1 = &bytes;
    stream->size = [](SDL_RWops*) -> Sint64 { return -1; };
    // Writing only ever appends, so the position is always the end. Asking for the current
    // position or the end gives the bytes written so far, whatever the offset; seeking from the
    // start fails.
    stream->seek = [](SDL_RWops* self, Sint64, int whence) -> Sint64 {
        const auto* out = static_cast<std::string*>(self->hidden.unknown.data1);
        return whence == RW_SEEK_END || whence == RW_SEEK_CUR ? static_cast<Sint64>(out->size()) : -1;
    };
    stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    stream->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        static_cast<std::string*>(self->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
        // SDL expects the number of objects, not bytes: size 4 and count 10 append 40 bytes and
        // return 10.
        return count;
    };
    stream->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    return stream;
}

}  // namespace

std::optional<std::string> Canvas::png() const {
    SDL_Surface* copy = readBack();
    if (!copy) {
        logLine(std::string("cannot read the canvas back: ") + SDL_GetError());
        return std::nullopt;
    }
    std::string bytes;
    SDL_RWops* stream = appendingTo(bytes);
    // The final 1 lets SDL_image close the stream, so it is not closed again here. A null stream
    // skips the encoder and counts as a failure.
    const bool encoded = stream && IMG_SavePNG_RW(copy, stream, 1) == 0;
    SDL_FreeSurface(copy);
    if (!encoded) {
        logLine(std::string("cannot encode the canvas as a PNG: ") + IMG_GetError());
        return std::nullopt;
    }
    return bytes;
}

bool Canvas::savePng(const std::filesystem::path& file) const {
    // Encoded in memory first, so a failed encoding never touches the file.
    const std::optional<std::string> bytes = png();
    if (!bytes) return false;
    if (std::optional<std::string> problem = writeOut(file, *bytes, 0644)) {
        logLine(*problem);
        return false;
    }
    return true;
}

std::pair<int, int> Canvas::windowSurfaceSize() const {
    return presenter_ ? presenter_->outputSize() : std::pair<int, int>{0, 0};
}

void Canvas::present(int outputWidth, int outputHeight, bool changedOnly) {
    painter_->finishFrame();
    if (presenter_) {
        // The flag is turned round: the presenter is asked for the whole canvas unless only
        // changes are wanted. The renderer path below ignores it and sends everything each time.
        presenter_->present(surface_, unshown_, !changedOnly);
    } else if (target_) {
        presentThroughRenderer(outputWidth, outputHeight);
    }
    // Emptied only after the presenter has used the list; a canvas with no window to show on just
    // drops it.
    unshown_.clear();
}

void Canvas::presentThroughRenderer(int outputWidth, int outputHeight) {
    SDL_Renderer* windowRenderer = renderer_;
    SDL_SetRenderTarget(windowRenderer, nullptr);
    const bool oneToOne = outputWidth == wholePixels(size_.width) && outputHeight == wholePixels(size_.height);
    if (oneToOne) {
        // The opaque copy covers every pixel of the window, so no clearing is needed.
        SDL_RenderCopy(windowRenderer, target_, nullptr, nullptr);
    } else {
        // Black for the bars. A window's buffer has no dependable content after a present, so they
        // are painted each time.
        SDL_SetRenderDrawColor(windowRenderer, 0, 0, 0, 255);
        SDL_RenderClear(windowRenderer);
    }
    if (!oneToOne && outputWidth > 0 && outputHeight > 0) {
        // Show all: the whole canvas, as large as fits, bars on the other axis.
        const float scale = std::min(static_cast<float>(outputWidth) / size_.width,
                                     static_cast<float>(outputHeight) / size_.height);
        // A 640 × 960 canvas on 1920 × 1080 pixels has scale min(3, 1.125) = 1.125, giving 720 ×
        // 1080 with bars of 600 on the left and right.
        const float width = size_.width * scale;
        const float height = size_.height * scale;
        SDL_FRect destination{(static_cast<float>(outputWidth) - width) / 2,
                              (static_cast<float>(outputHeight) - height) / 2, width, height};
        SDL_RenderCopyF(windowRenderer, target_, nullptr, &destination);
    }
    SDL_RenderPresent(windowRenderer);
}

}  // namespace engine
