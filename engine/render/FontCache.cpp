// Fonts are opened once per (file, pixel size); a font that cannot be opened
// is remembered as missing so a label asking every frame logs only once.
#include "engine/render/FontCache.h"

#include "engine/content/ResourceLocator.h"
#include "engine/core/Log.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace engine {

Font::Font(TTF_Font* font, std::string name, int pixelSize)
    : font_(font), name_(std::move(name)), pixelSize_(pixelSize) {}

Font::~Font() {
    if (font_) TTF_CloseFont(font_);
}

float Font::textWidth(std::string_view utf8) const {
    if (utf8.empty()) return 0;
    std::string line(utf8);
    int width = 0;
    int height = 0;
    if (TTF_SizeUTF8(font_, line.c_str(), &width, &height) != 0) return 0;
    return static_cast<float>(width);
}

std::size_t Font::fit(std::string_view utf8, float maxWidth) const {
    if (utf8.empty() || maxWidth < 1) return 0;
    const std::string line(utf8);
    int extent = 0;
    int count = 0;
    if (TTF_MeasureUTF8(font_, line.c_str(), static_cast<int>(std::floor(maxWidth)), &extent, &count) != 0) return 0;
    return static_cast<std::size_t>(std::max(count, 0));
}

float Font::lineStep(float spacing) const {
    const float own = static_cast<float>(std::max(TTF_FontLineSkip(font_), TTF_FontHeight(font_)));
    return std::max(own, spacing * static_cast<float>(pixelSize_));
}

FontCache::FontCache(const ResourceLocator& locator) : locator_(locator) {
    started_ = TTF_Init() == 0;
    if (!started_) logLine(std::string("cannot start the font engine: ") + TTF_GetError());
}

FontCache::~FontCache() {
    fonts_.clear();
    if (started_) TTF_Quit();
}

Font* FontCache::font(const std::string& file, float size) {
    const int pixelSize = std::max(1, static_cast<int>(std::lround(size)));
    auto key = std::make_pair(file, pixelSize);
    if (auto known = fonts_.find(key); known != fonts_.end()) return known->second.get();

    std::unique_ptr<Font> opened;
    auto path = locator_.find(file);
    if (!path) {
        // A refused name has had its line from the locator already.
        if (ResourceLocator::isSafeName(file)) logOnce("missing font \"" + file + "\"");
    } else if (!started_) {
        logOnce("cannot open font \"" + file + "\": the font engine did not start");
    } else if (TTF_Font* native = TTF_OpenFont(path->c_str(), pixelSize)) {
        opened = std::make_unique<Font>(native, file, pixelSize);
    } else {
        logOnce("cannot open font \"" + file + "\": " + TTF_GetError());
    }
    Font* result = opened.get();
    fonts_[key] = std::move(opened);
    return result;
}

void FontCache::clear() {
    fonts_.clear();
}

}  // namespace engine
