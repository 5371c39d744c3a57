// Text in a TrueType font (UTF-8, Japanese included). The rendered texture is
// cached until the text or style changes. With a box, lines wrap to the box
// width by the language of the engine's text style (Japanese between
// phrases, English at spaces: TextLayout), and lines lie as far apart as the
// style's line spacing says.
#pragma once

#include "engine/scene/Node.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class HAlign { left, center, right };
enum class VAlign { top, center, bottom };

class Label : public Node {
public:
    Label(std::string text, std::string fontFile, float fontSize, Size box = {}, HAlign h = HAlign::center,
          VAlign v = VAlign::center);
    ~Label() override;

    const std::string& text() const { return text_; }
    void setText(std::string text);
    // A new box (width 0: no wrapping; height 0: as tall as the wrapped
    // text). The text is measured again at once.
    void setBox(Size box);
    Size box() const { return box_; }
    void setTextColor(Color3 color);
    Color3 textColor() const { return textColor_; }
    float fontSize() const { return fontSize_; }

    // The lines as laid out in the box (one per "\n" without a box).
    const std::vector<std::string>& lines() const;
    // How many times the text has been rendered into a picture: once after
    // each change that is drawn, never once per frame.
    long renderCount() const { return renderCount_; }

    void draw(Renderer& renderer, const Transform& transform, std::uint8_t opacity) override;
    void describe(NodeDescription& out) const override;

private:
    void measure();       // breaks the text into lines and sizes the label
    void layout() const;  // renders the text when it or its style changed

    std::string text_;
    std::string fontFile_;
    float fontSize_;
    Size box_;
    HAlign hAlign_;
    VAlign vAlign_;
    Color3 textColor_{255, 255, 255};
    struct Cache;
    mutable std::unique_ptr<Cache> cache_;
    mutable long renderCount_ = 0;
};

}  // namespace engine
