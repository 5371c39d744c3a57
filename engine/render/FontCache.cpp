// Fonts are opened once per (file, pixel size); a font that cannot be opened
// is remembered as missing so a label asking every frame logs only once.
// With a first face, text is cut into runs by which face has each character
// (the first face wherever it can), measured and drawn run by run on one
// baseline.
#include "engine/render/FontCache.h"

#include "engine/content/ResourceLocator.h"
#include "engine/core/Log.h"
#include "engine/core/Utf8.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

int widthOf(TTF_Font* face, const std::string& text) {
    int width = 0;
    int height = 0;
    if (text.empty() || TTF_SizeUTF8(face, text.c_str(), &width, &height) != 0) return 0;
    return width;
}

}  // namespace

Font::Font(TTF_Font* font, std::string name, int pixelSize, TTF_Font* firstFace)
    : font_(font), first_(firstFace), name_(std::move(name)), pixelSize_(pixelSize) {}

Font::~Font() {
    if (first_) TTF_CloseFont(first_);
    if (font_) TTF_CloseFont(font_);
}

std::vector<Font::Run> Font::runs(std::string_view utf8) const {
    std::vector<Run> out;
    if (!first_) {
        out.push_back({font_, std::string(utf8)});
        return out;
    }
    for (std::size_t at = 0; at < utf8.size();) {
        const Utf8Sequence sequence = decodeUtf8(utf8, at);
        const std::size_t length = std::max<std::size_t>(sequence.length, 1);
        TTF_Font* face = sequence.valid() && TTF_GlyphIsProvided32(first_, sequence.code) ? first_ : font_;
        if (out.empty() || out.back().face != face) out.push_back({face, std::string()});
        out.back().text.append(utf8.substr(at, length));
        at += length;
    }
    return out;
}

float Font::textWidth(std::string_view utf8) const {
    int width = 0;
    for (const Run& run : runs(utf8)) width += widthOf(run.face, run.text);
    return static_cast<float>(width);
}

std::size_t Font::fit(std::string_view utf8, float maxWidth) const {
    if (utf8.empty() || maxWidth < 1) return 0;
    if (!first_) {
        const std::string line(utf8);
        int extent = 0;
        int count = 0;
        if (TTF_MeasureUTF8(font_, line.c_str(), static_cast<int>(std::floor(maxWidth)), &extent, &count) != 0)
            return 0;
        return static_cast<std::size_t>(std::max(count, 0));
    }
    // Across faces (and with a kerned face, where SDL_ttf's own measure lags
    // behind its sizes) the longest start whose width fits, found by halves.
    std::vector<std::size_t> ends;  // byte offset after each character
    for (std::size_t at = 0; at < utf8.size();) {
        at += std::max<std::size_t>(decodeUtf8(utf8, at).length, 1);
        ends.push_back(std::min(at, utf8.size()));
    }
    std::size_t low = 0;
    std::size_t high = ends.size();
    while (low < high) {
        const std::size_t middle = (low + high + 1) / 2;
        if (textWidth(utf8.substr(0, ends[middle - 1])) <= maxWidth) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    return low;
}

float Font::lineStep(float spacing) const {
    int own = std::max(TTF_FontLineSkip(font_), TTF_FontHeight(font_));
    if (first_) own = std::max({own, TTF_FontLineSkip(first_), TTF_FontHeight(first_)});
    return std::max(static_cast<float>(own), spacing * static_cast<float>(pixelSize_));
}

SDL_Surface* Font::renderLine(const std::string& utf8, unsigned char red, unsigned char green,
                              unsigned char blue) const {
    if (utf8.empty()) return nullptr;
    const SDL_Color ink{red, green, blue, 255};
    if (!first_) return TTF_RenderUTF8_Blended(font_, utf8.c_str(), ink);
    // Each run on the line's one baseline: the highest ascent of the faces.
    const std::vector<Run> pieces = runs(utf8);
    const int ascent = std::max(TTF_FontAscent(font_), TTF_FontAscent(first_));
    const int descent = std::max(-TTF_FontDescent(font_), -TTF_FontDescent(first_));
    std::vector<SDL_Surface*> drawn;
    int width = 0;
    int height = ascent + descent;
    for (const Run& run : pieces) {
        SDL_Surface* piece = TTF_RenderUTF8_Blended(run.face, run.text.c_str(), ink);
        drawn.push_back(piece);
        if (!piece) continue;
        width += piece->w;
        height = std::max(height, ascent - TTF_FontAscent(run.face) + piece->h);
    }
    SDL_Surface* line = width > 0 ? SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)
                                  : nullptr;
    if (line) SDL_FillRect(line, nullptr, SDL_MapRGBA(line->format, 0, 0, 0, 0));
    int left = 0;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        SDL_Surface* piece = drawn[i];
        if (!piece) continue;
        if (line) {
            SDL_Rect where{left, ascent - TTF_FontAscent(pieces[i].face), piece->w, piece->h};
            // Runs sit side by side, so a copy keeps each glyph's own alpha.
            SDL_SetSurfaceBlendMode(piece, SDL_BLENDMODE_NONE);
            SDL_BlitSurface(piece, nullptr, line, &where);
        }
        left += piece->w;
        SDL_FreeSurface(piece);
    }
    return line;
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
        opened = std::make_unique<Font>(native, file, pixelSize, openFirstFace(pixelSize));
    } else {
        logOnce("cannot open font \"" + file + "\": " + TTF_GetError());
    }
    Font* result = opened.get();
    fonts_[key] = std::move(opened);
    return result;
}

TTF_Font* FontCache::openFirstFace(int pixelSize) {
    if (style_.firstFace.empty()) return nullptr;
    auto path = locator_.find(style_.firstFace);
    if (!path) {
        if (ResourceLocator::isSafeName(style_.firstFace)) logOnce("missing font \"" + style_.firstFace + "\"");
        return nullptr;
    }
    TTF_Font* face = TTF_OpenFont(path->c_str(), pixelSize);
    if (!face) logOnce("cannot open font \"" + style_.firstFace + "\": " + TTF_GetError());
    return face;
}

void FontCache::setStyle(TextStyle style) {
    if (style.firstFace != style_.firstFace) fonts_.clear();
    style_ = std::move(style);
}

void FontCache::clear() {
    fonts_.clear();
}

}  // namespace engine
