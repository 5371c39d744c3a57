// Reads our sprite-sheet property lists: the sheet picture's name relative to
// the list's own folder, and each frame's pixel rectangle in that picture.
#include "engine/render/FrameCache.h"

#include "engine/content/PropertyList.h"
#include "engine/content/ResourceLocator.h"
#include "engine/core/Log.h"
#include "engine/render/SheetList.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

#include <filesystem>

namespace engine {

// Keeps a map from frame name to texture and rectangle. addSheet fills it, finding the list
// through the texture cache's locator and loading the picture there; frame looks names up and
// falls back to the cache's placeholder. The texture cache is held by reference, so it must
// outlive this object.
FrameCache::FrameCache(TextureCache& textures) : textures_(textures) {}

void FrameCache::addSheet(const std::string& plistName) {
    auto path = textures_.locator().find(plistName);
    if (!path) {
        if (ResourceLocator::isSafeName(plistName)) logOnce("missing sprite sheet \"" + plistName + "\"");
        return;
    }
    PropertyListError error;
    auto root = readPropertyListFile(*path, &error);
    if (!root) {
        logOnce(error.message);
        return;
    }
    std::string problem;
    const std::optional<SheetList> sheet = readSheetList(*root, plistName, &problem);
    if (!sheet) {
        logOnce(problem);
        return;
    }
    auto texture = textures_.load(sheet->picture);
    for (const std::string& line : sheet->skipped) logOnce(line);
    // Sheets share one map, so a later frame replaces an earlier one of the same name.
    for (const SheetFrame& frame : sheet->frames) frames_[frame.name] = SpriteFrame{texture, frame.rect, frame.name};
}

bool FrameCache::contains(const std::string& frameName) const {
    return frames_.count(frameName) != 0;
}

SpriteFrame FrameCache::frame(const std::string& frameName) {
    if (auto known = frames_.find(frameName); known != frames_.end()) return known->second;
    logOnce("missing sprite frame \"" + frameName + "\"");
    auto texture = textures_.placeholder();
    Rect whole{{0, 0}, texture->size()};
    return SpriteFrame{std::move(texture), whole, frameName};
}

}  // namespace engine
