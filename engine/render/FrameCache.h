// Named frames from the sprite sheet. The sheet is a property list with a
// "frames" dictionary (frame name → {"x","y","w","h"} in pixels of the sheet
// texture) and a "texture" string naming the sheet picture beside it.
#pragma once

#include "engine/render/SpriteFrame.h"

#include <map>
#include <string>

namespace engine {

class TextureCache;

class FrameCache {
public:
    explicit FrameCache(TextureCache& textures);
    // Adds every frame of the sheet `plistName`; logs and adds nothing when
    // the sheet is missing or malformed.
    void addSheet(const std::string& plistName);
    bool contains(const std::string& frameName) const;
    // The frame, or a placeholder frame (and one log line) when it is missing.
    SpriteFrame frame(const std::string& frameName);
    void clear() { frames_.clear(); }

private:
    TextureCache& textures_;
    std::map<std::string, SpriteFrame> frames_;
};

}  // namespace engine
