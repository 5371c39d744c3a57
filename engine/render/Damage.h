// What changed between two frames' drawing lists, as a few canvas
// rectangles: the old and new bounds of every drawing that moved, changed,
// appeared or went, merged where they lie close, and grown wherever a
// drawing that cannot be clipped exactly (a scaled or turned picture) is cut
// by one, so that redrawing inside them gives the very pixels of a whole
// redraw.
//
//   auto changed = engine::changedAreas(before, beforeFootprints, after, afterFootprints);
#pragma once

#include "engine/render/DrawList.h"
#include "engine/render/PixelRect.h"
#include "engine/render/Placement.h"

#include <cstddef>
#include <vector>

namespace engine {

struct FrameDifference {
    std::vector<PixelRect> areas;  // where the pixels may differ; empty: nowhere
    // How many drawings at the start of both lists are the same.
    std::size_t samePrefix = 0;
};

FrameDifference changedAreas(const std::vector<DrawCommand>& before, const std::vector<Footprint>& beforeFootprints,
                             const std::vector<DrawCommand>& after, const std::vector<Footprint>& afterFootprints);

// Merges overlapping and nearby rectangles (few rectangles redraw faster
// than many small ones), then grows each to hold whole every drawing of
// `footprints` that cannot be clipped exactly and that it cuts; merges
// again until nothing changes. The result's rectangles do not overlap.
std::vector<PixelRect> settleAreas(std::vector<PixelRect> areas, const std::vector<Footprint>& footprints);

}  // namespace engine
