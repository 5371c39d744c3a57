// Buttons and menus. A button is a node the size of its picture or text; the
// menu owning it does the touch tracking, so a button never sees a touch
// unless its menu could be seen and used when the touch began.
#include "engine/scene/Menu.h"

#include "engine/app/Engine.h"
#include "engine/render/FrameCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

#include <algorithm>

namespace engine {

namespace {

// Turns touches on a menu's direct children into presses and handler calls, and keeps each
// button's pictures in step with its state. On entering the scene a menu registers one listener
// whose callbacks share `tracked_`: a touch beginning on a button stores it there, moves switch
// its pressed look on and off, and the end calls its handler if the finger is still over it.
// `tracked_` is a plain pointer, so later callbacks look it up among the children before using it.
// The picture buttons call the base setter first, because the pictures are chosen from the flags
// it stores.
constexpr Point kCentre{0.5f, 0.5f};

Point centreOf(Size size) {
    return {size.width / 2, size.height / 2};
}

// Whether the menu can take input at all right now.
bool usable(const Menu& menu) {
    // The visibility test covers the ancestors too, while the enabled flag is the menu's own.
    // Moves and the end ask again, so a menu hidden in mid-touch does not fire.
    return menu.isEnabled() && menu.isVisibleOnScreen();
}

// `button` when it is still one of the menu's buttons; it may have been
// removed since the touch began.
Button* stillInMenu(const Menu& menu, Button* button) {
    if (!button) return nullptr;
    auto kids = menu.children();
    // Only addresses are compared, so a button that is gone is not read.
    return std::find(kids.begin(), kids.end(), button) != kids.end() ? button : nullptr;
}

float scaledWidth(const Node& node) {
    return node.contentSize().width * node.scaleX();
}

float scaledHeight(const Node& node) {
    return node.contentSize().height * node.scaleY();
}

}  // namespace

// ---- Button ----

Button::Button(Handler handler) : handler_(std::move(handler)) {
    setAnchor(kCentre);
}

void Button::activate() {
    // A copy, so a handler that replaces this button's handler (or removes
    // the button) does not pull the function out from under itself.
    Handler handler = handler_;
    if (handler) handler(*this);
}

void Button::describe(NodeDescription& out) const {
    out.enabled = enabled_;
}

// ---- ImageButton ----

ImageButton::ImageButton(SpriteFrame normal, SpriteFrame pressed, Handler handler) : Button(std::move(handler)) {
    // The size has to be read before the next line moves the frame away.
    setContentSize(normal.rect.size);
    normal_ = addChild(std::make_unique<Sprite>(std::move(normal)));
    pressed_ = addChild(std::make_unique<Sprite>(std::move(pressed)));
    normal_->setPosition(centreOf(contentSize()));
    pressed_->setPosition(centreOf(contentSize()));
    pressed_->setVisible(false);
}

ImageButton::ImageButton(SpriteFrame normal, SpriteFrame pressed, SpriteFrame disabled, Handler handler)
    : ImageButton(std::move(normal), std::move(pressed), std::move(handler)) {
    disabled_ = addChild(std::make_unique<Sprite>(std::move(disabled)));
    disabled_->setPosition(centreOf(contentSize()));
    // The delegated constructor ran before there was a disabled picture, so the state is shown
    // again to hide the new one while the button is enabled.
    showState();
}

std::unique_ptr<ImageButton> ImageButton::fromFrameTinted(const std::string& frameName, Color3 pressedTint,
                                                          Handler handler) {
    SpriteFrame frame = Engine::current().frames().frame(frameName);
    auto button = std::make_unique<ImageButton>(frame, frame, std::move(handler));
    // Both sprites show the same frame; the tint goes on the pressed one alone, so the normal look
    // keeps its colours.
    button->pressed_->setColor(pressedTint);
    return button;
}

std::unique_ptr<ImageButton> ImageButton::fromFrames(const std::string& normalFrame, const std::string& pressedFrame,
                                                     Handler handler) {
    FrameCache& frames = Engine::current().frames();
    return std::make_unique<ImageButton>(frames.frame(normalFrame), frames.frame(pressedFrame), std::move(handler));
}

std::unique_ptr<ImageButton> ImageButton::fromFrames(const std::string& normalFrame, const std::string& pressedFrame,
                                                     const std::string& disabledFrame, Handler handler) {
    FrameCache& frames = Engine::current().frames();
    return std::make_unique<ImageButton>(frames.frame(normalFrame), frames.frame(pressedFrame),
                                         frames.frame(disabledFrame), std::move(handler));
}

void ImageButton::setPressed(bool pressed) {
    Button::setPressed(pressed);
    showState();
}

void ImageButton::setEnabled(bool on) {
    Button::setEnabled(on);
    showState();
}

void ImageButton::showState() {
    // Disabled wins over pressed, but only with a picture for it. Without one the button goes on
    // showing its normal or pressed picture.
    const bool showDisabled = disabled_ && !isEnabled();
    normal_->setVisible(!showDisabled && !isPressed());
    pressed_->setVisible(!showDisabled && isPressed());
    if (disabled_) disabled_->setVisible(showDisabled);
}

void ImageButton::describe(NodeDescription& out) const {
    Button::describe(out);
    // The normal frame's name is reported whichever picture is showing, so the description does
    // not change with a press.
    out.image = normal_->frame().name;
}

// ---- TextButton ----

TextButton::TextButton(std::string text, std::string fontFile, float fontSize, Handler handler)
    : Button(std::move(handler)) {
    auto label = std::make_unique<Label>(std::move(text), std::move(fontFile), fontSize);
    // A label measures itself when built, so its size is ready here, before the label is moved
    // into the tree.
    setContentSize(label->contentSize());
    label_ = addChild(std::move(label));
    label_->setPosition(centreOf(contentSize()));
}

void TextButton::describe(NodeDescription& out) const {
    Button::describe(out);
    out.text = label_->text();
}

// ---- Menu ----

Menu::Menu() = default;

void Menu::onEnter() {
    Node::onEnter();
    // Leaving the scene does not drop touch listeners, so a menu entering again finds its old one;
    // a second would handle each touch twice. Ids start at 1, which leaves 0 for "none yet".
    if (listener_ != 0 && hasTouchListener(listener_)) return;
    TouchHandlers handlers;
    handlers.began = [this](const Touch& touch) {
        tracked_ = nullptr;
        if (!usable(*this)) return false;
        Button* button = buttonAt(touch.location);
        if (!button) return false;
        tracked_ = button;
        tracked_->setPressed(true);
        return true;
    };
    handlers.moved = [this](const Touch& touch) {
        Button* button = stillInMenu(*this, tracked_);
        if (!button) return;
        // Sliding off releases the look and sliding back restores it. Another button under the
        // finger stays as it is, since only the tracked one is compared.
        button->setPressed(usable(*this) && buttonAt(touch.location) == button);
    };
    handlers.ended = [this](const Touch& touch) {
        Button* button = stillInMenu(*this, tracked_);
        // Forgotten before the handler can run, as nothing may touch this menu afterwards.
        tracked_ = nullptr;
        if (!button) return;
        button->setPressed(false);
        // The handler may remove this menu; nothing here runs after it.
        if (usable(*this) && buttonAt(touch.location) == button) button->activate();
    };
    handlers.cancelled = [this](const Touch&) {
        Button* button = stillInMenu(*this, tracked_);
        tracked_ = nullptr;
        if (button) button->setPressed(false);
    };
    listener_ = addTouchListener(std::move(handlers), TouchPriority::sceneGraph());
}

Button* Menu::buttonAt(Point scenePoint) const {
    auto kids = children();
    // Topmost first: the last drawn is the one the finger sees.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        auto* button = dynamic_cast<Button*>(*it);
        // Hidden and disabled buttons are passed over, so a touch can reach a usable button lying
        // beneath them.
        if (!button || !button->isVisible() || !button->isEnabled()) continue;
        Rect local{{0, 0}, button->contentSize()};
        // The point is taken into the button's own space, so rotation and scale of the button and
        // its ancestors count.
        if (local.contains(button->fromScene(scenePoint))) return button;
    }
    return nullptr;
}

void Menu::alignHorizontally(float padding) {
    auto kids = children();
    if (kids.empty()) return;
    // The early return matters here: with no children, the unsigned `size() - 1` would wrap to a
    // huge number.
    float total = padding * static_cast<float>(kids.size() - 1);
    for (Node* child : kids) total += scaledWidth(*child);
    float x = -total / 2;
    for (Node* child : kids) {
        // `x` is the left edge of the current child. Widths 40 and 60 with padding 10 total 110,
        // so `x` starts at -55 and centred anchors land at -35 and 25.
        child->setPosition(x + scaledWidth(*child) * child->anchor().x, 0);
        x += scaledWidth(*child) + padding;
    }
}

void Menu::alignVertically(float padding) {
    auto kids = children();
    if (kids.empty()) return;
    float total = padding * static_cast<float>(kids.size() - 1);
    for (Node* child : kids) total += scaledHeight(*child);
    // The first button goes on top.
    float y = total / 2;
    for (Node* child : kids) {
        // `y` is the child's top edge and the anchor counts from the bottom, hence `1 - anchor`.
        // Two centred buttons 20 high with padding 10 total 50 and land at 15 and -15.
        child->setPosition(0, y - scaledHeight(*child) * (1 - child->anchor().y));
        y -= scaledHeight(*child) + padding;
    }
}

void Menu::describe(NodeDescription& out) const {
    out.enabled = enabled_;
}

}  // namespace engine
