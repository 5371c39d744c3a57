// The two lists are matched as a longest common subsequence of drawings
// that give the same pixels: a pixel that no unmatched drawing touches sees
// the same drawings in the same order in both frames, so it cannot have
// changed.
#include "engine/render/Damage.h"

#include <algorithm>
#include <cstdint>

namespace engine {

namespace {

// Beyond this many cells the middle of the lists is not matched drawing by
// drawing: all of it counts as changed.
constexpr std::size_t kLargestMatchTable = 1 << 20;
// Two rectangles are merged when the union wastes at most this many pixels,
// or this share of itself: every rectangle costs a pass over the list.
constexpr long kMergeWastePixels = 64 * 64;
constexpr double kMergeWasteShare = 0.25;
// More rectangles than this are merged, least waste first.
constexpr std::size_t kMostAreas = 12;

long waste(const PixelRect& a, const PixelRect& b) {
    return a.unitedWith(b).area() - a.area() - b.area() + a.intersection(b).area();
}

bool worthMerging(const PixelRect& a, const PixelRect& b) {
    if (a.intersects(b)) return true;
    const long lost = waste(a, b);
    return lost <= kMergeWastePixels || static_cast<double>(lost) <= kMergeWasteShare * static_cast<double>(a.unitedWith(b).area());
}

// Merges until no two rectangles are worth merging; true when anything merged.
bool mergeClose(std::vector<PixelRect>& areas) {
    bool any = false;
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < areas.size() && !merged; ++i) {
            for (std::size_t j = i + 1; j < areas.size(); ++j) {
                if (!worthMerging(areas[i], areas[j])) continue;
                areas[i] = areas[i].unitedWith(areas[j]);
                areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(j));
                merged = any = true;
                break;
            }
        }
    }
    while (areas.size() > kMostAreas) {
        std::size_t bestI = 0;
        std::size_t bestJ = 1;
        long best = waste(areas[0], areas[1]);
        for (std::size_t i = 0; i < areas.size(); ++i) {
            for (std::size_t j = i + 1; j < areas.size(); ++j) {
                const long lost = waste(areas[i], areas[j]);
                if (lost < best) {
                    best = lost;
                    bestI = i;
                    bestJ = j;
                }
            }
        }
        areas[bestI] = areas[bestI].unitedWith(areas[bestJ]);
        areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(bestJ));
        any = true;
    }
    return any;
}

}  // namespace

FrameDifference changedAreas(const std::vector<DrawCommand>& before, const std::vector<Footprint>& beforeFootprints,
                             const std::vector<DrawCommand>& after, const std::vector<Footprint>& afterFootprints) {
    FrameDifference difference;
    const std::size_t n = before.size();
    const std::size_t m = after.size();
    std::size_t prefix = 0;
    auto alike = [&](std::size_t i, std::size_t j) {
        return drawsAlike(before[i], beforeFootprints[i], after[j], afterFootprints[j]);
    };
    while (prefix < n && prefix < m && alike(prefix, prefix)) ++prefix;
    std::size_t suffix = 0;
    while (suffix < n - prefix && suffix < m - prefix && alike(n - 1 - suffix, m - 1 - suffix)) ++suffix;
    difference.samePrefix = prefix;

    const std::size_t rows = n - prefix - suffix;  // the unmatched middles
    const std::size_t columns = m - prefix - suffix;
    std::vector<bool> beforeMatched(rows, false);
    std::vector<bool> afterMatched(columns, false);
    if (rows > 0 && columns > 0 && (rows + 1) * (columns + 1) <= kLargestMatchTable) {
        // lengths[i][j]: the longest common run of before[i..] and after[j..].
        std::vector<std::uint16_t> lengths((rows + 1) * (columns + 1), 0);
        auto at = [&](std::size_t i, std::size_t j) -> std::uint16_t& { return lengths[i * (columns + 1) + j]; };
        for (std::size_t i = rows; i-- > 0;) {
            for (std::size_t j = columns; j-- > 0;) {
                at(i, j) = alike(prefix + i, prefix + j) ? static_cast<std::uint16_t>(at(i + 1, j + 1) + 1)
                                                                   : std::max(at(i + 1, j), at(i, j + 1));
            }
        }
        for (std::size_t i = 0, j = 0; i < rows && j < columns;) {
            if (alike(prefix + i, prefix + j)) {
                beforeMatched[i++] = true;
                afterMatched[j++] = true;
            } else if (at(i + 1, j) >= at(i, j + 1)) {
                ++i;
            } else {
                ++j;
            }
        }
    }
    for (std::size_t i = 0; i < rows; ++i) {
        const PixelRect& bounds = beforeFootprints[prefix + i].bounds;
        if (!beforeMatched[i] && !bounds.empty()) difference.areas.push_back(bounds);
    }
    for (std::size_t j = 0; j < columns; ++j) {
        const PixelRect& bounds = afterFootprints[prefix + j].bounds;
        if (!afterMatched[j] && !bounds.empty()) difference.areas.push_back(bounds);
    }
    return difference;
}

std::vector<PixelRect> settleAreas(std::vector<PixelRect> areas, const std::vector<Footprint>& footprints) {
    for (bool changed = true; changed;) {
        mergeClose(areas);
        changed = false;
        for (PixelRect& area : areas) {
            for (const Footprint& footprint : footprints) {
                if (footprint.clipExact || !area.intersects(footprint.bounds) || area.contains(footprint.bounds)) continue;
                area = area.unitedWith(footprint.bounds);
                changed = true;
            }
        }
    }
    return areas;
}

}  // namespace engine
