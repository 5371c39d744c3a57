// Draws the scene graph with an SDL_Renderer onto a canvas of design size.
// Design space has its origin at the bottom left; SDL's is at the top left,
// so every destination is flipped vertically (Placement) and nowhere else.
//
// It does only the work a picture needs: opaque pictures (or opaque frames
// of a sheet) at full opacity are copied without blending, opaque fills
// filled without blending, upright colour fills filled as rectangles, and a
// frame whose first picture covers the whole canvas opaquely is not cleared
// first. The reference mode draws pictures the plain way (blend every one,
// clear every frame); both give the same pixels, which the screenshot tour
// checks. Drawing can be clipped to a rectangle, for redrawing only the
// changed parts of a frame (CanvasDrawing). On a canvas in memory it blends
// pictures and translucent fills itself, giving SDL's very pixels faster
// (SoftwareBlending), mirrors a mirrored picture into a scratch surface
// instead of having SDL turn it, and keeps each picture it smooths to another
// size for the next drawing at that size (SmoothedPictures).
#pragma once

#include "engine/render/PixelRect.h"
#include "engine/render/Renderer.h"
#include "engine/render/SmoothedPictures.h"
#include "engine/render/Texture.h"

#include <optional>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

struct FramePlacement;

class SdlRenderer final : public Renderer {
public:
    static constexpr std::size_t kSmoothedBudgetBytes = 8u << 20;
    // `canvasSize` is the size of the target in design units (= pixels).
    SdlRenderer(SDL_Renderer* renderer, Size canvasSize);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // The software renderer's own surface (the canvas in memory): drawings
    // aimed at it may be carried out on its pixels directly. Null: never.
    void setCanvasSurface(SDL_Surface* surface) { canvasSurface_ = surface; }

    void drawFrame(const SpriteFrame& frame, const Transform& transform, Size size, Color3 tint,
                   std::uint8_t opacity, bool flipX) override;
    void fillRect(const Transform& transform, Size size, Color4 color) override;
    // Clears at the latest when the frame ends (finishFrame) or when the
    // first picture does not cover the whole canvas.
    void clear(Color4 color) override;
    // Carries out a clear still waiting: call before the canvas is read or shown.
    void finishFrame();

    // Only the pixels of `clip` change from now on; nothing: the whole canvas.
    void setClip(const std::optional<PixelRect>& clip);
    // Sets every pixel of `rect` to `color`, whatever was there.
    void fillPixels(const PixelRect& rect, Color4 color);
    // Copies the pixels of `rect` from `texture` (the canvas's size) to the
    // same place on the canvas.
    void copyPixels(SDL_Texture* texture, const PixelRect& rect);

    void setReferenceMode(bool reference) { reference_ = reference; }
    bool isReferenceMode() const { return reference_; }

    SDL_Renderer* native() const { return renderer_; }
    Size canvasSize() const { return canvasSize_; }

private:
    // Called before each drawing: clears first unless this drawing hides
    // every pixel of the canvas anyway.
    void settleClear(bool coversCanvas);
    // The canvas surface when drawing goes to it (not to a texture) and may
    // be done in memory; null otherwise.
    SDL_Surface* surfaceInMemory() const;
    // The destination pixels of a drawing at `x`, `y` (SDL's rounding) of
    // `width` × `height`, cut to the clip and the canvas.
    PixelRect clippedTarget(int x, int y, int width, int height) const;
    // Draws a picture on the canvas's pixels when it can be done exactly as
    // SDL would; false when SDL must draw it.
    bool drawInMemory(SDL_Surface* canvas, const SpriteFrame& frame, const FramePlacement& p, Color3 tint,
                      std::uint8_t opacity);
    // `source` (`target`'s size) blended onto the canvas at `target` as SDL would.
    void blendOnto(const std::uint32_t* source, int sourcePitch, SDL_Surface* canvas, const PixelRect& target,
                   Color3 tint, std::uint8_t opacity);
    // A picture drawn at another size onto `target`, wholly
    // inside the clip and the canvas.
    bool drawScaledInMemory(SDL_Surface* canvas, const SpriteFrame& frame, const FramePlacement& p,
                            const Texture::PixelsInMemory& picture, const PixelRect& target, Color3 tint,
                            std::uint8_t opacity);
    // The part of `picture` that `p` draws, smoothed to `target`'s size into
    // `into` (rows `intoPitch` bytes apart) as SDL smooths it.
    bool smooth(const SpriteFrame& frame, const FramePlacement& p, const Texture::PixelsInMemory& picture,
                std::uint32_t* into, int intoPitch, const PixelRect& target);
    // A scratch surface of at least `width` × `height` in the canvas format.
    SDL_Surface* scratch(int width, int height);

    SDL_Renderer* renderer_;
    Size canvasSize_;
    bool reference_ = false;
    std::optional<Color4> pendingClear_;
    SDL_Surface* canvasSurface_ = nullptr;
    std::optional<PixelRect> clip_;
    SDL_Surface* scratch_ = nullptr;  // owned
    // Pictures drawn at another size, each smoothed once a size: a
    // breathing sign passes through some thirty sizes of 180 KB.
    SmoothedPictures smoothed_{kSmoothedBudgetBytes};
};

}  // namespace engine
