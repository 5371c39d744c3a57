// Buttons and the menus that hold them. A menu claims a touch that begins on
// one of its enabled buttons, shows that button pressed while the finger stays
// on it, and activates it when the touch ends on it. A menu ignores touches
// while it or any ancestor is hidden or disabled.
#pragma once

#include "engine/render/SpriteFrame.h"
#include "engine/scene/Node.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

class Label;
class Sprite;

class Button : public Node {
public:
    using Handler = std::function<void(Button& sender)>;
    explicit Button(Handler handler);
    bool isEnabled() const { return enabled_; }
    virtual void setEnabled(bool on) { enabled_ = on; }
    bool isPressed() const { return pressed_; }
    virtual void setPressed(bool pressed) { pressed_ = pressed; }
    void activate();
    void describe(NodeDescription& out) const override;

private:
    Handler handler_;
    bool enabled_ = true;
    bool pressed_ = false;
};

// A button drawn with one picture normally, another while pressed and,
// when it has one, a third while disabled.
class ImageButton : public Button {
public:
    ImageButton(SpriteFrame normal, SpriteFrame pressed, Handler handler);
    ImageButton(SpriteFrame normal, SpriteFrame pressed, SpriteFrame disabled, Handler handler);
    // The pressed picture is the normal frame tinted `pressedTint`.
    static std::unique_ptr<ImageButton> fromFrameTinted(const std::string& frameName, Color3 pressedTint,
                                                        Handler handler);
    static std::unique_ptr<ImageButton> fromFrames(const std::string& normalFrame, const std::string& pressedFrame,
                                                   Handler handler);
    static std::unique_ptr<ImageButton> fromFrames(const std::string& normalFrame, const std::string& pressedFrame,
                                                   const std::string& disabledFrame, Handler handler);
    void setPressed(bool pressed) override;
    void setEnabled(bool on) override;
    void describe(NodeDescription& out) const override;

private:
    void showState();

    Sprite* normal_;
    Sprite* pressed_;
    Sprite* disabled_ = nullptr;  // null: a disabled button looks normal
};

// A button that is a line of text.
class TextButton : public Button {
public:
    TextButton(std::string text, std::string fontFile, float fontSize, Handler handler);
    Label* label() const { return label_; }
    void describe(NodeDescription& out) const override;

private:
    Label* label_;
};

class Menu : public Node {
public:
    Menu();
    void onEnter() override;
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool on) { enabled_ = on; }
    // Lays the buttons out in a row centred on the menu's origin, `padding` apart.
    void alignHorizontally(float padding);
    void alignVertically(float padding);
    void describe(NodeDescription& out) const override;

private:
    Button* buttonAt(Point scenePoint) const;
    bool enabled_ = true;
    Button* tracked_ = nullptr;
    TouchListenerId listener_ = 0;
};

}  // namespace engine
