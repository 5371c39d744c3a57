// Labels measure their text as soon as it changes (so layout works in runs
// that never draw) and have render/ rasterise it into a texture only when
// first drawn after a change, one picture the size of the label.
#include "engine/scene/Label.h"

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/FontCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextPicture.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <cmath>

namespace engine {

struct Label::Cache {
    std::vector<std::string> lines;
    float lineStep = 0;
    bool fontFound = false;
    bool measured = false;
    // The rendered picture; empty until drawn, dropped on every change.
    std::shared_ptr<Texture> texture;
    bool rendered = false;
};

namespace {

Font* fontFor(const std::string& file, float size) {
    if (!Engine::installed()) {
        logOnce("cannot open font \"" + file + "\": no engine running");
        return nullptr;
    }
    return Engine::current().fonts().font(file, size);
}

// Where text sits in its room: at the start, the end or centred.
float placeWithin(bool atStart, bool atEnd) {
    if (atStart) return 0;
    return atEnd ? 1.0f : 0.5f;
}

}  // namespace

Label::Label(std::string text, std::string fontFile, float fontSize, Size box, HAlign h, VAlign v)
    : text_(std::move(text)),
      fontFile_(std::move(fontFile)),
      fontSize_(fontSize),
      box_(box),
      hAlign_(h),
      vAlign_(v),
      cache_(std::make_unique<Cache>()) {
    setAnchor({0.5f, 0.5f});
    setText(text_);
}

Label::~Label() = default;

void Label::setText(std::string text) {
    // The same text again keeps the picture already made for it.
    if (text == text_ && cache_->measured) return;
    text_ = std::move(text);
    measure();
}

void Label::setBox(Size box) {
    box_ = box;
    measure();
}

void Label::measure() {
    *cache_ = Cache{};
    Font* font = fontFor(fontFile_, fontSize_);
    cache_->fontFound = font != nullptr;
    float textWidth = 0;
    float textHeight = 0;
    if (font) {
        const TextStyle& style = Engine::current().fonts().style();
        cache_->lines = TextLayout::breakLines(text_, box_.width, *font, style.lineBreakLocale);
        cache_->lineStep = font->lineStep(style.lineSpacing);
        // A box gives the width; only a label without one measures its lines.
        if (box_.width <= 0) {
            for (const auto& line : cache_->lines) textWidth = std::max(textWidth, font->textWidth(line));
        }
        textHeight = cache_->lineStep * static_cast<float>(cache_->lines.size());
    }
    cache_->measured = true;
    Size size{box_.width > 0 ? box_.width : std::ceil(textWidth), box_.height > 0 ? box_.height : std::ceil(textHeight)};
    setContentSize(size);
}

void Label::setTextColor(Color3 color) {
    if (color == textColor_) return;
    textColor_ = color;
    cache_->texture.reset();
    cache_->rendered = false;
}

void Label::layout() const {
    if (cache_->rendered) return;
    cache_->rendered = true;
    cache_->texture.reset();
    if (!cache_->fontFound || !Engine::installed()) return;
    ++renderCount_;
    Font* font = fontFor(fontFile_, fontSize_);
    if (!font) return;
    TextPicture::Layout picture;
    picture.size = contentSize();
    picture.lineStep = cache_->lineStep;
    picture.across = placeWithin(hAlign_ == HAlign::left, hAlign_ == HAlign::right);
    picture.down = placeWithin(vAlign_ == VAlign::top, vAlign_ == VAlign::bottom);
    picture.ink = textColor_;
    cache_->texture = TextPicture::render(Engine::current().textures().renderer(), *font, cache_->lines, picture);
}

void Label::draw(Renderer& renderer, const Transform& transform, std::uint8_t opacity) {
    layout();
    if (!cache_->texture) return;
    SpriteFrame frame{cache_->texture, Rect{{0, 0}, cache_->texture->size()}, text_};
    renderer.drawFrame(frame, transform, cache_->texture->size(), color(), opacity, false);
}

const std::vector<std::string>& Label::lines() const { return cache_->lines; }

void Label::describe(NodeDescription& out) const {
    out.text = text_;
    out.lines = cache_->lines;
}

}  // namespace engine
