// Pictures already smoothed to another size, kept for the next drawing at
// that size. Smoothing depends only on the picture's part and the size it is
// drawn at, never on where, so a sign that breathes through the same few
// sizes, or a picture that moves at a fixed scale, is smoothed once a size
// instead of once a frame. Holds at most a budget of bytes; the pictures
// least recently drawn make room for new ones.
//
//   engine::SmoothedPictures kept(8 << 20);
//   const engine::SmoothedPictures::Key key{texture.serial(), part, width, height};
//   const std::uint32_t* pixels = kept.find(key);
//   if (!pixels) { std::uint32_t* room = kept.make(key); if (room) smoothInto(room); }
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class SmoothedPictures {
public:
    struct Key {
        std::uint64_t texture = 0;  // the picture's serial (Texture::serial)
        int partX = 0, partY = 0, partWidth = 0, partHeight = 0;  // texture pixels
        int width = 0, height = 0;  // the size drawn at; rows are `width` pixels apart
        auto operator<=>(const Key&) const = default;
    };

    explicit SmoothedPictures(std::size_t budgetBytes) : budget_(budgetBytes) {}

    // The pixels kept for `key`, or null.
    const std::uint32_t* find(const Key& key);
    // Room for the pixels of `key`, to be filled at once; null when they
    // would not fit in the budget on their own.
    std::uint32_t* make(const Key& key);
    // Forgets `key` (its pixels could not be made after all).
    void drop(const Key& key);

    std::size_t bytes() const { return bytes_; }
    std::size_t count() const { return kept_.size(); }

private:
    struct Kept {
        Key key;
        std::vector<std::uint32_t> pixels;
        std::uint64_t lastUse = 0;
    };
    static std::size_t bytesOf(const Key& key);

    std::size_t budget_;
    std::size_t bytes_ = 0;
    std::uint64_t uses_ = 0;
    // A few dozen at most: a plain list searched through is quickest.
    std::vector<Kept> kept_;
};

}  // namespace engine
