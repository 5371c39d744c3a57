// A picture loaded into the renderer, with its pixel size. Shared by every
// sprite that shows it; freed when the last one lets go. A picture may not be
// decoded yet when it is handed out (loaded at start-up, before the first
// frame is shown): the first use waits for its pixels.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/render/OpacityMap.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

struct SDL_Texture;

namespace engine {

class Texture {
public:
    Texture(SDL_Texture* texture, int width, int height, std::string name);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    Size size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    const std::string& name() const { return name_; }
    // Unique to these pixels for the program's life: a new picture, or new
    // pixels adopted, never has an old one's serial.
    std::uint64_t serial() const { return serial_; }
    // The SDL texture, once its picture is decoded (this waits for that).
    SDL_Texture* native() const;
    // The picture's pixels (32-bit, the canvas format) where a software
    // renderer keeps them in memory for reading (a streaming texture);
    // null pixels elsewhere.
    struct PixelsInMemory {
        const std::uint32_t* pixels = nullptr;
        int pitch = 0;  // bytes a row
    };
    PixelsInMemory pixelsInMemory() const;
    bool isPlaceholder() const { return placeholder_; }
    void markPlaceholder() { placeholder_ = true; }
    // Every pixel fully opaque: drawn at full opacity it needs no blending,
    // a plain copy gives the same pixels for far less work.
    bool isOpaque() const;
    // Every pixel of `part` (texture pixels, origin top left) fully opaque:
    // an opaque frame of a sheet that has translucent ones is copied too.
    bool isOpaqueIn(const Rect& part) const;
    void markOpaque();
    void setOpacity(OpacityMap opacity);
    // Takes ownership of `texture` in place of the one it had (a picture
    // finished decoding).
    void adopt(SDL_Texture* texture);

    // The picture is not decoded yet: `finish` is called once, on the
    // drawing thread: with `needed` before the texture is first used (it
    // decodes or waits for the decoding and hands the pixels over), without
    // when the texture dies unused (it lets the picture go).
    void setPending(std::function<void(Texture&, bool needed)> finish);
    bool isPending() const { return static_cast<bool>(pending_); }

private:
    void settle(bool needed = true) const;

    SDL_Texture* texture_;
    int width_;
    int height_;
    std::string name_;
    std::uint64_t serial_;
    bool placeholder_ = false;
    OpacityMap opacity_;
    mutable std::function<void(Texture&, bool)> pending_;
    // Answers already worked out for parts of the picture.
    mutable std::map<std::array<int, 4>, bool> opaqueParts_;
    mutable std::optional<PixelsInMemory> pixels_;  // worked out on first asking
};

}  // namespace engine
