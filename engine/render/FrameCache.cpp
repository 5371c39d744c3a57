// Reads our sprite-sheet property lists: the sheet picture's name relative to
// the list's own folder, and each frame's pixel rectangle in that picture.
#include "engine/render/FrameCache.h"

#include "engine/content/PropertyList.h"
#include "engine/content/ResourceLocator.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

#include <filesystem>

namespace engine {

namespace {

// A frame rectangle must be four whole numbers with a positive size.
std::optional<Rect> frameRect(const Value& entry) {
    const Value& x = entry["x"];
    const Value& y = entry["y"];
    const Value& w = entry["w"];
    const Value& h = entry["h"];
    if (!x.isInt() || !y.isInt() || !w.isInt() || !h.isInt()) return std::nullopt;
    if (w.asInt() <= 0 || h.asInt() <= 0 || x.asInt() < 0 || y.asInt() < 0) return std::nullopt;
    return Rect{{static_cast<float>(x.asInt()), static_cast<float>(y.asInt())},
                {static_cast<float>(w.asInt()), static_cast<float>(h.asInt())}};
}

}  // namespace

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
    const Value& textureName = (*root)["texture"];
    const Value& frames = (*root)["frames"];
    if (!root->isDictionary() || !textureName.isString() || !frames.isDictionary()) {
        logOnce("sprite sheet \"" + plistName + "\" needs a \"texture\" string and a \"frames\" dictionary");
        return;
    }
    std::string folder = std::filesystem::path(plistName).parent_path().generic_string();
    std::string picture = folder.empty() ? textureName.asString() : folder + "/" + textureName.asString();
    auto texture = textures_.load(picture);
    for (const auto& [name, entry] : frames.asDictionary()) {
        auto rect = frameRect(entry);
        if (!rect) {
            logOnce("sprite sheet \"" + plistName + "\": frame \"" + name + "\" has no valid x, y, w, h");
            continue;
        }
        frames_[name] = SpriteFrame{texture, *rect, name};
    }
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
