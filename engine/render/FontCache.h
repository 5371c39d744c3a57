// TrueType fonts by (file, size), opened once through the resource locator and
// kept for the cache's lifetime. Labels ask for their font each time they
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

typedef struct _TTF_Font TTF_Font;

namespace engine {

class ResourceLocator;

// One open font face at one pixel size (design points equal canvas pixels).
class Font : public TextMeasure {
public:
    Font(TTF_Font* font, std::string name, int pixelSize);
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

private:
    TTF_Font* font_;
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
    // or unreadable. The pointer stays valid while the cache lives.
    Font* font(const std::string& file, float size);
    void clear();

    // How labels lay out their text (line breaking language, line spacing).
    const TextStyle& style() const { return style_; }
    void setStyle(TextStyle style) { style_ = std::move(style); }

private:
    const ResourceLocator& locator_;
    TextStyle style_;
    bool started_ = false;
    // A null entry remembers a font that could not be opened.
    std::map<std::pair<std::string, int>, std::unique_ptr<Font>> fonts_;
};

}  // namespace engine
