// Puts each frame's drawing list on the canvas, touching each pixel no more
// often than the picture needs:
//  - only the rectangles where the frame differs from the one the canvas
//    shows are redrawn, clipped to them (the whole canvas when they cover
//    most of it);
//  - inside each, drawing starts at the last picture or fill that hides
//    the whole rectangle, and a drawing hidden under a later opaque one is
//    left out;
//  - a bottom part of the list that holds a large translucent layer (the
//    scene under a dialog's dim) and has not changed for a few frames is
//    drawn once into a texture of its own, and copied from there while it
//    stays the same.
// The reference way draws every frame whole and plainly, for comparison.
#pragma once

#include "engine/render/DrawList.h"
#include "engine/render/PixelRect.h"
#include "engine/render/Placement.h"

#include <memory>
#include <optional>
#include <vector>

struct SDL_Texture;

namespace engine {

class SdlRenderer;

class CanvasDrawing {
public:
    // `target` is what the painter draws into for the canvas (null: the
    // renderer's own surface); the cached layer is a texture beside it.
    CanvasDrawing(SdlRenderer& painter, SDL_Texture* target, Color4 clearColor);
    ~CanvasDrawing();
    CanvasDrawing(const CanvasDrawing&) = delete;
    CanvasDrawing& operator=(const CanvasDrawing&) = delete;

    // Redraws the whole canvas with `frame`.
    void drawWhole(DrawList frame);
    // Redraws what differs between `frame` and what the canvas shows; the
    // rectangles redrawn (empty: nothing changed).
    const std::vector<PixelRect>& drawChanges(DrawList frame);
    // The canvas was drawn some other way: the next frame is drawn whole.
    void forget();

    // The last frame drawn started from the cached layer.
    bool drewOverLayer() const { return drewOverLayer_; }
    // The frame the canvas shows, if drawn here.
    const DrawList* shown() const { return shown_ ? &*shown_ : nullptr; }

private:
    struct Layer;

    std::vector<Footprint> footprintsOf(const std::vector<DrawCommand>& commands) const;
    // Brings the cached layer up to date with `frame`; how many drawings at
    // its start the layer holds (0: none in use).
    std::size_t keepLayer(const std::vector<DrawCommand>& commands, const std::vector<Footprint>& footprints,
                          std::size_t samePrefix);
    // Draws `commands` inside `area`, clipped to it or not, starting from
    // the cached layer when it holds their first `layerLength`.
    void drawArea(const PixelRect& area, const std::vector<DrawCommand>& commands,
                  const std::vector<Footprint>& footprints, const std::vector<bool>& hidden, bool clipped,
                  std::size_t layerLength);
    void drawPlainly(const DrawList& frame);
    PixelRect canvasRect() const;

    SdlRenderer& painter_;
    SDL_Texture* target_;
    Color4 clearColor_;
    std::optional<DrawList> shown_;
    std::vector<Footprint> shownFootprints_;
    std::vector<PixelRect> changed_;
    // The cached bottom of the list and the candidate for it.
    std::unique_ptr<Layer> layer_;
    std::size_t candidateLength_ = 0;
    int candidateFrames_ = 0;
    bool drewOverLayer_ = false;
};

}  // namespace engine
