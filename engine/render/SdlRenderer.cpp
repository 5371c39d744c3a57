// Maps each node's local rectangle through its transform onto the canvas.
// A frame becomes one rotated, scaled copy (centre, size, clockwise angle);
// an upright filled rectangle one rectangle fill (SDL blends those several
// times faster than triangles, rounding a colour step differently at most),
// any other two triangles so every transform stays exact.
#include "engine/render/SdlRenderer.h"

#include "engine/render/Placement.h"
#include "engine/render/SoftwareBlending.h"
#include "engine/render/Texture.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

constexpr std::uint8_t kFullOpacity = 255;

// Equal to within a ten-thousandth of a pixel, enough to absorb float rounding in a placement.
bool near(float a, float b) { return std::fabs(a - b) < 1e-4f; }

SDL_Rect sdlRect(const PixelRect& rect) { return {rect.x0, rect.y0, rect.width(), rect.height()}; }

// SDL's software renderer turns a destination's coordinates and sizes into
// whole pixels by dropping the fraction.
int sdlWhole(float value) { return static_cast<int>(value); }

// SDL draws a picture turned by a whole number of turns as not turned at
// all, and any other angle through its rotation code.
bool sdlUnturned(float angle) {
    // 360° is 1.0 turns and -720° is -2.0, both unturned; 180° is 0.5, which truncates to 0 and
    // differs, so it counts as turned.
    const double turns = static_cast<double>(angle) / 360.0;
    return static_cast<double>(static_cast<int>(turns)) == turns;
}

std::uint32_t* pixelAt(SDL_Surface* surface, int x, int y) {
    // The row offset is added in bytes, as a pitch is measured, and the column after the cast, in
    // whole pixels.
    return reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(surface->pixels) +
                                            static_cast<std::ptrdiff_t>(y) * surface->pitch) + x;
}

const std::uint32_t* pixelAt(const Texture::PixelsInMemory& picture, int x, int y) {
    return reinterpret_cast<const std::uint32_t*>(reinterpret_cast<const Uint8*>(picture.pixels) +
                                                  static_cast<std::ptrdiff_t>(y) * picture.pitch) + x;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, Size canvasSize) : renderer_(renderer), canvasSize_(canvasSize) {}

// Only the scratch surface belongs to this object; the SDL renderer was handed in and is left
// alone.
SdlRenderer::~SdlRenderer() {
    if (scratch_) SDL_FreeSurface(scratch_);
}

// Null sends a drawing through SDL: when there is no canvas surface, in reference drawing, and
// while a render target is set, since SDL then draws somewhere other than the canvas.
SDL_Surface* SdlRenderer::surfaceInMemory() const {
    if (!canvasSurface_ || reference_ || SDL_GetRenderTarget(renderer_)) return nullptr;
    return canvasSurface_;
}

// Cuts a destination to the canvas and, if one is set, the clip. Writing straight into memory
// passes by SDL's own clipping, so the in-memory ways depend on this to stay within the surface.
// Needs `canvasSurface_`.
PixelRect SdlRenderer::clippedTarget(int x, int y, int width, int height) const {
    PixelRect target{x, y, x + width, y + height};
    target = target.intersection({0, 0, canvasSurface_->w, canvasSurface_->h});
    if (clip_) target = target.intersection(*clip_);
    return target;
}

// `target` must already be clipped, and `source` must point at the pixel that belongs at its top
// left corner; nothing is checked here.
void SdlRenderer::blendOnto(const std::uint32_t* source, int sourcePitch, SDL_Surface* canvas, const PixelRect& target,
                            Color3 tint, std::uint8_t opacity) {
    std::uint32_t* to = pixelAt(canvas, target.x0, target.y0);
    if (tint == Color3{kFullOpacity, kFullOpacity, kFullOpacity} && opacity == kFullOpacity) {
        software_blending::blendPlainPicture(source, sourcePitch, to, canvas->pitch, target.width(), target.height());
    } else {
        software_blending::blendPicture(source, sourcePitch, to, canvas->pitch, target.width(), target.height(), tint,
                                        opacity);
    }
}

bool SdlRenderer::drawScaledInMemory(SDL_Surface* canvas, const SpriteFrame& frame, const FramePlacement& p,
                                     const Texture::PixelsInMemory& picture, const PixelRect& target, Color3 tint,
                                     std::uint8_t opacity) {
    // The key holds the texture, the part and the size, but not the place, tint or opacity: those
    // come in at blending, so a picture that moves or fades reuses its smoothed pixels.
    const SmoothedPictures::Key key{frame.texture->serial(), p.sourceX,      p.sourceY,      p.sourceWidth,
                                    p.sourceHeight,          target.width(), target.height()};
    const int pitch = target.width() * 4;
    const std::uint32_t* smoothed = smoothed_.find(key);
    if (!smoothed) {
        std::uint32_t* room = smoothed_.make(key);
        if (!room) {
            // Too big to keep: smoothed into the scratch surface, used once.
            SDL_Surface* surface = scratch(target.width(), target.height());
            if (!surface || !smooth(frame, p, picture, static_cast<std::uint32_t*>(surface->pixels), surface->pitch,
                                    target)) {
                return false;
            }
            blendOnto(static_cast<const std::uint32_t*>(surface->pixels), surface->pitch, canvas, target, tint, opacity);
            return true;
        }
        // make() has already entered the key, so a failed smoothing must drop it again, or the
        // next find() would return pixels that were never properly filled.
        if (!smooth(frame, p, picture, room, pitch, target)) {
            smoothed_.drop(key);
            return false;
        }
        smoothed = room;
    }
    blendOnto(smoothed, pitch, canvas, target, tint, opacity);
    return true;
}

bool SdlRenderer::smooth(const SpriteFrame& frame, const FramePlacement& p, const Texture::PixelsInMemory& picture,
                         std::uint32_t* into, int intoPitch, const PixelRect& target) {
    // Both surfaces merely wrap memory that belongs to others, so freeing them below leaves the
    // pixels in place. The const_cast serves SDL's signature; the picture is only read.
    SDL_Surface* whole = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(picture.pixels),
                                                            frame.texture->width(), frame.texture->height(), 32,
                                                            picture.pitch, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* exactSize = SDL_CreateRGBSurfaceWithFormatFrom(into, target.width(), target.height(), 32, intoPitch,
                                                                SDL_PIXELFORMAT_ARGB8888);
    bool done = false;
    if (whole && exactSize) {
        SDL_Rect part{p.sourceX, p.sourceY, p.sourceWidth, p.sourceHeight};
        done = SDL_SoftStretchLinear(whole, &part, exactSize, nullptr) == 0;
    }
    if (exactSize) SDL_FreeSurface(exactSize);
    if (whole) SDL_FreeSurface(whole);
    return done;
}

// Grows in each direction separately and never shrinks: 100 × 20 followed by 30 × 50 gives 100 ×
// 50. The result may therefore be larger than asked, so callers must step by its pitch, and the
// next user overwrites its pixels. Null when SDL cannot make it; the following call tries again.
SDL_Surface* SdlRenderer::scratch(int width, int height) {
    if (!scratch_ || scratch_->w < width || scratch_->h < height) {
        const int w = std::max(width, scratch_ ? scratch_->w : 0);
        const int h = std::max(height, scratch_ ? scratch_->h : 0);
        if (scratch_) SDL_FreeSurface(scratch_);
        scratch_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    }
    return scratch_;
}

// False means nothing was drawn on the canvas and SDL must draw the picture; true means it is
// finished, even if no pixel was visible. The checks run before any canvas pixel is touched, so
// the caller can fall back without drawing twice.
bool SdlRenderer::drawInMemory(SDL_Surface* canvas, const SpriteFrame& frame, const FramePlacement& p, Color3 tint,
                               std::uint8_t opacity) {
    // `upright` also admits 180°, which SDL sends through its rotation code; sdlUnturned() leaves
    // just whole turns.
    if (!p.insideTexture || !p.upright || !sdlUnturned(p.angle)) return false;
    const bool tinted = tint.r != kFullOpacity || tint.g != kFullOpacity || tint.b != kFullOpacity || opacity != kFullOpacity;
    const bool mirrored = p.flipHorizontal || p.flipVertical;
    // An untinted picture stays with SDL where SDL blends it otherwise than
    // we can, unless SDL would mirror it by turning it.
    const bool plainAlike = tinted || software_blending::sdlBlendsPlainPicturesAlike();
    if (!plainAlike && !mirrored) return false;
    const int x = sdlWhole(p.x);
    const int y = sdlWhole(p.y);
    const int width = sdlWhole(p.width);
    const int height = sdlWhole(p.height);
    // A picture 0.6 pixels wide truncates to 0 here and is left to SDL.
    if (width <= 0 || height <= 0) return false;
    // Compared after dropping fractions: a 64-pixel part shown 64.7 pixels wide counts as unscaled
    // and is copied pixel for pixel.
    const bool scaled = width != p.sourceWidth || height != p.sourceHeight;
    if (scaled && (mirrored || !plainAlike)) return false;
    const Texture::PixelsInMemory picture = frame.texture->pixelsInMemory();
    if (!picture.pixels) return false;
    const PixelRect target = clippedTarget(x, y, width, height);
    if (scaled) {
        // SDL smooths the part onto a surface of the destination's size,
        // then blends that; cut by the clip or the canvas's edge it works
        // the smoothing out another way, left to SDL.
        if (target != PixelRect{x, y, x + width, y + height}) return false;
        return drawScaledInMemory(canvas, frame, p, picture, target, tint, opacity);
    }
    // Wholly outside the clip or canvas: reported as drawn, so the caller does not hand it to SDL
    // as well.
    if (target.empty()) return true;

    const std::uint32_t* source = pixelAt(picture, p.sourceX, p.sourceY);
    int sourcePitch = picture.pitch;
    if (mirrored) {
        // SDL mirrors the whole part into a surface of its own, then blends
        // that: the same here, into a scratch surface kept between drawings.
        SDL_Surface* flipped = scratch(width, height);
        if (!flipped) return false;
        for (int row = 0; row < height; ++row) {
            // For a vertical flip the rows are read from the bottom: in a part 4 pixels high, row
            // 0 comes from row 3 and row 3 from row 0. The horizontal flip reverses pixels within
            // the row, so both can apply together.
            const std::uint32_t* from = pixelAt(picture, p.sourceX, p.sourceY + (p.flipVertical ? height - 1 - row : row));
            std::uint32_t* to = pixelAt(flipped, 0, row);
            if (p.flipHorizontal) {
                std::reverse_copy(from, from + width, to);
            } else {
                std::memcpy(to, from, static_cast<std::size_t>(width) * 4);
            }
        }
        // Only untinted mirrored pictures at full opacity get here, hence the neutral colour and
        // alpha. The mirroring was done above; the blending is left to SDL so it rounds as SDL
        // does for plain pictures.
        if (!plainAlike) {
            SDL_SetSurfaceBlendMode(flipped, SDL_BLENDMODE_BLEND);
            SDL_SetSurfaceColorMod(flipped, kFullOpacity, kFullOpacity, kFullOpacity);
            SDL_SetSurfaceAlphaMod(flipped, kFullOpacity);
            SDL_Rect from{0, 0, width, height};
            SDL_Rect to{x, y, width, height};
            // Asking for the whole canvas yields the current clip, or the full canvas without one.
            // The blit takes the uncut destination and SDL trims it to this rectangle.
            SDL_Rect clip = sdlRect(clippedTarget(0, 0, canvas->w, canvas->h));
            SDL_SetClipRect(canvas, &clip);
            SDL_BlitSurface(flipped, &from, canvas, &to);
            return true;
        }
        source = pixelAt(flipped, 0, 0);
        sourcePitch = flipped->pitch;
    }
    // Skips what the clipping cut off at the top and left: with x = -5 and the target starting at
    // 0, each row is read from its sixth pixel. Without this the picture would slide along with
    // the clip's edge.
    source = reinterpret_cast<const std::uint32_t*>(reinterpret_cast<const Uint8*>(source) +
                                                    static_cast<std::ptrdiff_t>(target.y0 - y) * sourcePitch) +
             (target.x0 - x);
    blendOnto(source, sourcePitch, canvas, target, tint, opacity);
    return true;
}

// Settles any waiting clear first, then tries the canvas's memory for pictures that need blending,
// and gives SDL the rest. Fully transparent pictures and ones without a texture return before the
// clear is touched, so it keeps waiting.
void SdlRenderer::drawFrame(const SpriteFrame& frame, const Transform& transform, Size size, Color3 tint,
                            std::uint8_t opacity, bool flipX) {
    if (!frame.texture || opacity == 0) return;
    SDL_Texture* texture = frame.texture->native();
    if (!texture) return;
    const FramePlacement p = placeFrame(frame, transform, size, flipX, canvasSize_.height);
    if (!p.drawable) return;

    const SDL_Rect source{p.sourceX, p.sourceY, p.sourceWidth, p.sourceHeight};
    const SDL_FRect destination{p.x, p.y, p.width, p.height};
    int flip = SDL_FLIP_NONE;
    if (p.flipHorizontal) flip |= SDL_FLIP_HORIZONTAL;
    if (p.flipVertical) flip |= SDL_FLIP_VERTICAL;

    // An opaque picture at full strength hides what is under it: copying it
    // gives the very pixels blending would, at a fraction of the cost. Not
    // when turned: SDL smooths a turned picture's edges into translucency.
    const bool copies = !reference_ && p.upright && copiesWithoutBlending(frame, opacity);
    // The waiting clear can be skipped only when this picture overwrites the entire canvas: copied
    // rather than blended, pixel for pixel, starting at (0, 0) and of the canvas's size. Otherwise
    // the clear must be painted now, before the picture goes on top.
    settleClear(copies && p.exact && p.upright && p.insideTexture && near(p.x, 0) && near(p.y, 0) &&
                near(p.width, canvasSize_.width) && near(p.height, canvasSize_.height));
    if (!copies) {
        if (SDL_Surface* canvas = surfaceInMemory(); canvas && drawInMemory(canvas, frame, p, tint, opacity)) return;
    }

    // SDL keeps these four settings on the texture, and one texture may be drawn in different
    // ways, so all are set for every drawing.
    SDL_SetTextureBlendMode(texture, copies ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, p.exact ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, opacity);
    // The null centre makes SDL turn the picture about the middle of its destination, which is
    // what `p.angle` refers to.
    SDL_RenderCopyExF(renderer_, texture, &source, &destination, p.angle, nullptr, static_cast<SDL_RendererFlip>(flip));
}

void SdlRenderer::fillRect(const Transform& transform, Size size, Color4 color) {
    if (size.width <= 0 || size.height <= 0 || color.a == 0) return;
    const FillPlacement fill = placeFill(transform, size, canvasSize_.height);
    // A fill is never counted as covering the canvas, even a full-size opaque one, so the waiting
    // clear is painted first.
    settleClear(false);
    // An opaque colour replaces what is under it: no blending needed.
    const bool opaque = !reference_ && color.a == kFullOpacity;
    // Only translucent upright fills are blended in memory; opaque ones go to SDL as a plain
    // overwrite, and turned or sheared ones need the triangles below.
    if (SDL_Surface* canvas = surfaceInMemory(); canvas && !opaque && fill.upright) {
        const int width = sdlWhole(fill.width);
        const int height = sdlWhole(fill.height);
        // A fill that truncates to less than one whole pixel either way falls through to SDL. One
        // that is big enough but clipped away entirely returns below without drawing.
        if (width >= 1 && height >= 1) {
            const PixelRect target = clippedTarget(sdlWhole(fill.x), sdlWhole(fill.y), width, height);
            if (!target.empty()) {
                software_blending::blendColour(pixelAt(canvas, target.x0, target.y0), canvas->pitch, target.width(),
                                               target.height(), color);
            }
            return;
        }
    }
    SDL_SetRenderDrawBlendMode(renderer_, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (fill.upright) {
        const SDL_FRect rect{fill.x, fill.y, fill.width, fill.height};
        SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
        SDL_RenderFillRectF(renderer_, &rect);
        return;
    }
    const SDL_Color vertexColor{color.r, color.g, color.b, color.a};
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) vertices[i] = SDL_Vertex{{fill.corners[i].x, fill.corners[i].y}, vertexColor, {0, 0}};
    // The two triangles share the diagonal from corner 0 to corner 2, which works because the
    // corners come in order around the shape.
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, nullptr, vertices, 4, indices, 6);
}

// Only remembers the colour, so that a picture covering the whole canvas can spare the work. Of
// two clears with no drawing between them, just the second is painted. Reference drawing clears at
// once.
void SdlRenderer::clear(Color4 color) {
    pendingClear_ = color;
    if (reference_) settleClear(false);
}

// A frame in which nothing was drawn still owes its clear, so this has to follow the frame's last
// drawing.
void SdlRenderer::finishFrame() { settleClear(false); }

void SdlRenderer::setClip(const std::optional<PixelRect>& clip) {
    // Kept here as well as given to SDL, because clippedTarget() needs it for drawings that go
    // straight into memory.
    clip_ = clip;
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const SDL_Rect rect = sdlRect(*clip);
    SDL_RenderSetClipRect(renderer_, &rect);
}

// Overwrites the pixels, alpha included, without blending. A waiting clear is not settled here and
// would be painted over these pixels by a later drawing, so it should be settled beforehand.
void SdlRenderer::fillPixels(const PixelRect& rect, Color4 color) {
    const SDL_Rect where = sdlRect(rect);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderFillRect(renderer_, &where);
}

// The same rectangle serves as source and destination, so the texture must be laid out like the
// canvas: its pixel (x, y) goes to the canvas's (x, y). Blend mode, scaling, colour and alpha are
// reset to give an unchanged copy.
void SdlRenderer::copyPixels(SDL_Texture* texture, const PixelRect& rect) {
    const SDL_Rect where = sdlRect(rect);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_RenderCopy(renderer_, texture, &where, &where);
}

// Each drawing calls this before it touches the canvas. The pending colour is taken out first, so
// one clear() is painted at most once, by whichever drawing or finishFrame() comes next.
void SdlRenderer::settleClear(bool coversCanvas) {
    if (!pendingClear_) return;
    const Color4 color = *pendingClear_;
    pendingClear_.reset();
    if (coversCanvas) return;
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    // SDL_RenderClear ignores the clip rectangle, so this repaints the whole canvas even while a
    // clip is set.
    SDL_RenderClear(renderer_);
}

}  // namespace engine
