// TrueType fonts by (file, size), opened once through the resource locator and
// kept for the cache's lifetime; with the style's first face, a font is that
// face in front of the file, character by character. Labels ask for their font each time they
// measure or render, so no label ever holds a font past the cache.
//
//   engine::Font* font = engine::Engine::current().fonts().font("fonts/arial.ttf", 24);
//   if (font) width = font->textWidth("こんにちは");
#pragma once

#include "engine/render/TextLayout.h"
#include "engine/render/TextStyle.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

typedef struct _TTF_Font TTF_Font;
struct SDL_Surface;

namespace engine {

class ResourceLocator;

// One open font at one pixel size (design points equal canvas pixels): a
// face, or a first face with the font's own face behind it for the
// characters the first one lacks. The font owns its faces.
class Font : public TextMeasure {
public:
    Font(TTF_Font* font, std::string name, int pixelSize, TTF_Font* firstFace = nullptr);
    ~Font() override;
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    TTF_Font* native() const { return font_; }
    const std::string& name() const { return name_; }
    int pixelSize() const { return pixelSize_; }
    // Width in pixels of one line of UTF-8 text.
    float textWidth(std::string_view utf8) const;
    float width(std::string_view utf8) const override { return textWidth(utf8); }
    std::size_t fit(std::string_view utf8, float maxWidth) const override;
    // Distance from one line's top to the next line's top: the font's own
    // line skip, or `spacing` times the size where that is more.
    float lineStep(float spacing = 0) const;
    // One line drawn in `ink` with blended glyphs (a new surface the caller
    // frees), or null for an empty line or a failure.
    SDL_Surface* renderLine(const std::string& utf8, unsigned char red, unsigned char green, unsigned char blue) const;

private:
    // A stretch of text in one face.
    struct Run {
        TTF_Font* face;
        std::string text;
    };
    std::vector<Run> runs(std::string_view utf8) const;

    TTF_Font* font_;
    TTF_Font* first_;
    std::string name_;
    int pixelSize_;
};

class FontCache {
public:
    explicit FontCache(const ResourceLocator& locator);
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // The font, or null (and one log line naming the file) when it is missing
    // or unreadable; a missing first face leaves the file's face alone (with
    // one log line). The pointer stays valid until the cache is cleared or
    // given another first face.
    Font* font(const std::string& file, float size);
    void clear();

    // How labels lay out their text (line breaking language, line spacing).
    const TextStyle& style() const { return style_; }
    // A new first face takes effect for every font asked for afterwards.
    void setStyle(TextStyle style);

private:
    TTF_Font* openFirstFace(int pixelSize);

    const ResourceLocator& locator_;
    TextStyle style_;
    bool started_ = false;
    // A null entry remembers a font that could not be opened.
    std::map<std::pair<std::string, int>, std::unique_ptr<Font>> fonts_;
};

}  // namespace engine
