// The pictures smoothed to another size that the renderer keeps.
#include "engine/render/SmoothedPictures.h"

#include <algorithm>

namespace engine {

// make adds this amount and drop and eviction subtract it, so it must depend on the key alone or
// `bytes_` would drift. A size of zero or less gives 0, which make refuses.
std::size_t SmoothedPictures::bytesOf(const Key& key) {
    if (key.width <= 0 || key.height <= 0) return 0;
    return static_cast<std::size_t>(key.width) * static_cast<std::size_t>(key.height) * sizeof(std::uint32_t);
}

const std::uint32_t* SmoothedPictures::find(const Key& key) {
    for (Kept& kept : kept_) {
        if (kept.key == key) {
            kept.lastUse = ++uses_;
            return kept.pixels.data();
        }
    }
    return nullptr;
}

// The new entry counts as used now, and find returns it whether or not the caller has filled it;
// hence drop for a failed filling.
std::uint32_t* SmoothedPictures::make(const Key& key) {
    const std::size_t needed = bytesOf(key);
    if (needed == 0 || needed > budget_) return nullptr;
    // An older entry under the same key goes first, or its bytes would be counted twice.
    drop(key);
    // `needed` fits the budget by itself, so evicting ends at the latest with an empty list.
    while (bytes_ + needed > budget_ && !kept_.empty()) {
        auto oldest = std::min_element(kept_.begin(), kept_.end(),
                                       [](const Kept& a, const Kept& b) { return a.lastUse < b.lastUse; });
        bytes_ -= bytesOf(oldest->key);
        kept_.erase(oldest);
    }
    Kept& kept = kept_.emplace_back();
    kept.key = key;
    kept.pixels.resize(needed / sizeof(std::uint32_t));
    kept.lastUse = ++uses_;
    bytes_ += needed;
    return kept.pixels.data();
}

void SmoothedPictures::drop(const Key& key) {
    auto found = std::find_if(kept_.begin(), kept_.end(), [&](const Kept& kept) { return kept.key == key; });
    if (found == kept_.end()) return;
    bytes_ -= bytesOf(found->key);
    kept_.erase(found);
}

}  // namespace engine
