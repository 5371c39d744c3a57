// Every shortcut here gives the pixels a whole, plain redraw gives: a pixel
// outside the changed rectangles sees the same drawings in the same order as
// before (Damage), a drawing wholly under a later opaque one is overwritten
// anyway, and the cached layer holds exactly the pixels its drawings leave
// on a cleared canvas. `--check-drawing` compares every frame against a
// whole plain redraw.
#include "engine/render/CanvasDrawing.h"

#include "engine/render/Canvas.h"
#include "engine/render/Damage.h"
#include "engine/render/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Changes over more than this share of the canvas are drawn as one whole frame.
constexpr double kWholeFrameShare = 0.6;
// A translucent drawing at least this share of the canvas makes the
// drawings under it worth caching.
constexpr double kLayerShare = 0.25;
// Frames the bottom of the list must stay the same before it is cached.
constexpr int kStableFrames = 2;

// hidden[j]: drawing j changes no pixel a later opaque drawing does not set again.
std::vector<bool> hiddenDrawings(const std::vector<Footprint>& footprints) {
    std::vector<bool> hidden(footprints.size(), false);
    std::vector<std::size_t> covers;
    for (std::size_t j = footprints.size(); j-- > 0;) {
        const PixelRect& bounds = footprints[j].bounds;
        hidden[j] = bounds.empty() || std::any_of(covers.begin(), covers.end(), [&](std::size_t m) {
                        return footprints[m].cover.contains(bounds);
                    });
        if (!footprints[j].cover.empty()) covers.push_back(j);
    }
    return hidden;
}

// A clear inside an area clears only the area.
void replay(SdlRenderer& painter, const DrawCommand& command, const PixelRect& area) {
    if (command.kind == DrawCommand::Kind::clear) {
        painter.fillPixels(area, command.color);
    } else {
        command.drawOn(painter);
    }
}

}  // namespace

struct CanvasDrawing::Layer {
    SDL_Texture* texture = nullptr;
    std::vector<DrawCommand> commands;  // what it holds, from the bottom of the list
    bool valid = false;

    ~Layer() {
        if (texture) SDL_DestroyTexture(texture);
    }
    bool holdsStartOf(const std::vector<DrawCommand>& list) const {
        return valid && list.size() >= commands.size() && std::equal(commands.begin(), commands.end(), list.begin());
    }
};

CanvasDrawing::CanvasDrawing(SdlRenderer& painter, SDL_Texture* target, Color4 clearColor)
    : painter_(painter), target_(target), clearColor_(clearColor), layer_(std::make_unique<Layer>()) {}

CanvasDrawing::~CanvasDrawing() = default;

PixelRect CanvasDrawing::canvasRect() const {
    const Size size = painter_.canvasSize();
    return {0, 0, static_cast<int>(std::lround(size.width)), static_cast<int>(std::lround(size.height))};
}

void CanvasDrawing::forget() {
    shown_.reset();
    shownFootprints_.clear();
}

std::vector<Footprint> CanvasDrawing::footprintsOf(const std::vector<DrawCommand>& commands) const {
    std::vector<Footprint> footprints;
    footprints.reserve(commands.size());
    for (const DrawCommand& command : commands)
        footprints.push_back(footprintOf(command, painter_.canvasSize(), painter_.isReferenceMode()));
    return footprints;
}

void CanvasDrawing::drawPlainly(const DrawList& frame) {
    painter_.setClip(std::nullopt);
    painter_.clear(clearColor_);
    painter_.finishFrame();
    frame.replay(painter_);
    painter_.finishFrame();
}

void CanvasDrawing::drawWhole(DrawList frame) {
    painter_.finishFrame();
    changed_.assign(1, canvasRect());
    if (painter_.isReferenceMode()) {
        drewOverLayer_ = false;
        drawPlainly(frame);
        forget();
        shown_ = std::move(frame);
        return;
    }
    std::vector<Footprint> footprints = footprintsOf(frame.commands());
    const std::size_t layerLength = layer_->holdsStartOf(frame.commands()) ? layer_->commands.size() : 0;
    drewOverLayer_ = layerLength > 0;
    drawArea(canvasRect(), frame.commands(), footprints, hiddenDrawings(footprints), false, layerLength);
    shown_ = std::move(frame);
    shownFootprints_ = std::move(footprints);
}

const std::vector<PixelRect>& CanvasDrawing::drawChanges(DrawList frame) {
    painter_.finishFrame();
    changed_.clear();
    if (painter_.isReferenceMode()) {
        if (!shown_ || !(*shown_ == frame)) drawWhole(std::move(frame));
        return changed_;
    }
    if (!shown_) {
        drawWhole(std::move(frame));
        return changed_;
    }
    std::vector<Footprint> footprints = footprintsOf(frame.commands());
    const FrameDifference difference = changedAreas(shown_->commands(), shownFootprints_, frame.commands(), footprints);
    const std::size_t layerLength = keepLayer(frame.commands(), footprints, difference.samePrefix);
    drewOverLayer_ = layerLength > 0;
    if (!difference.areas.empty()) {
        std::vector<PixelRect> areas = settleAreas(difference.areas, footprints);
        long total = 0;
        for (const PixelRect& area : areas) total += area.area();
        const std::vector<bool> hidden = hiddenDrawings(footprints);
        if (static_cast<double>(total) > kWholeFrameShare * static_cast<double>(canvasRect().area())) {
            drawArea(canvasRect(), frame.commands(), footprints, hidden, false, layerLength);
            changed_.assign(1, canvasRect());
        } else {
            for (const PixelRect& area : areas) drawArea(area, frame.commands(), footprints, hidden, true, layerLength);
            changed_ = std::move(areas);
        }
    }
    shown_ = std::move(frame);
    shownFootprints_ = std::move(footprints);
    return changed_;
}

std::size_t CanvasDrawing::keepLayer(const std::vector<DrawCommand>& commands, const std::vector<Footprint>& footprints,
                                     std::size_t samePrefix) {
    if (layer_->valid) {
        if (layer_->holdsStartOf(commands)) return layer_->commands.size();
        layer_->valid = false;
        layer_->commands.clear();
        candidateFrames_ = 0;
    }
    // The candidate: the unchanged bottom of the list up to its last large translucent drawing.
    const double large = kLayerShare * static_cast<double>(canvasRect().area());
    std::size_t length = 0;
    for (std::size_t i = 0; i < samePrefix; ++i) {
        if (footprints[i].blended && static_cast<double>(footprints[i].bounds.area()) >= large) length = i + 1;
    }
    if (length < 2) {
        candidateLength_ = 0;
        candidateFrames_ = 0;
        return 0;
    }
    candidateFrames_ = length == candidateLength_ ? candidateFrames_ + 1 : 1;
    candidateLength_ = length;
    if (candidateFrames_ < kStableFrames) return 0;

    SDL_Renderer* renderer = painter_.native();
    const PixelRect whole = canvasRect();
    if (!layer_->texture) {
        layer_->texture =
            SDL_CreateTexture(renderer, Canvas::pixelFormat(), SDL_TEXTUREACCESS_TARGET, whole.width(), whole.height());
        if (!layer_->texture) return 0;
    }
    const std::vector<DrawCommand> bottom(commands.begin(), commands.begin() + static_cast<std::ptrdiff_t>(length));
    const std::vector<Footprint> bottomFootprints(footprints.begin(),
                                                  footprints.begin() + static_cast<std::ptrdiff_t>(length));
    if (SDL_SetRenderTarget(renderer, layer_->texture) != 0) return 0;
    // Hidden only by drawings of the layer itself: what covers it above may go.
    drawArea(whole, bottom, bottomFootprints, hiddenDrawings(bottomFootprints), false, 0);
    SDL_SetRenderTarget(renderer, target_);
    layer_->commands = bottom;
    layer_->valid = true;
    return length;
}

void CanvasDrawing::drawArea(const PixelRect& area, const std::vector<DrawCommand>& commands,
                             const std::vector<Footprint>& footprints, const std::vector<bool>& hidden, bool clipped,
                             std::size_t layerLength) {
    if (clipped) painter_.setClip(area);
    // Start at the last drawing that hides the whole area, if any lies above the layer.
    std::size_t start = commands.size();
    for (std::size_t k = commands.size(); k-- > layerLength;) {
        if (footprints[k].cover.contains(area) && !footprints[k].cover.empty()) {
            start = k;
            break;
        }
    }
    if (start == commands.size()) {
        if (layerLength > 0) {
            painter_.copyPixels(layer_->texture, area);
        } else {
            painter_.fillPixels(area, clearColor_);
        }
        start = layerLength;
    }
    for (std::size_t j = start; j < commands.size(); ++j) {
        if (hidden[j] || !footprints[j].bounds.intersects(area)) continue;
        replay(painter_, commands[j], area);
    }
    if (clipped) painter_.setClip(std::nullopt);
}

}  // namespace engine
