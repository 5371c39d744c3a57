// Builds the dialogs' shared pieces.
#include "dialogs/parts/DialogParts.h"

#include "app/Events.h"
#include "app/GameManager.h"
#include "dialogs/parts/DialogLayer.h"
#include "save/SaveKeys.h"

#include "engine/app/Engine.h"
#include "engine/events/EventBus.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <utility>

namespace parts {
namespace {
// Makes dialog pieces already placed and styled. The add functions build a node, hand it to the
// parent, which owns it from then on, and return a bare pointer for later changes. Shorter forms
// lead into fuller ones: addCard into addFrame, the frame-name addButtonMenu through tintedButton
// into the other overload, the short addBubble into the long one. The last two functions build
// nothing: one swaps a touch listener, the other gives the screen to the review prompt.
constexpr engine::Color4 kPanelColor{255, 255, 255, 255};
constexpr engine::Point kBubbleOffset{80, 135};
// Added to the bubble's own offset, so by default the text sits 80 + 25 = 105 right of the centre
// and 135 above it.
constexpr engine::Point kBubbleTextShift{25, 0};
}  // namespace

// Positive offsets go right and up: with the centre at (320, 568), the offset (260, 355) gives
// (580, 923).
engine::Point fromCentre(engine::Point offset) { return GameManager::center() + offset; }

engine::Sprite* addCard(engine::Node& dialog, const std::string& frameName) {
    return addFrame(dialog, frameName, GameManager::center());
}

// Mixes two origins: `left` counts from the screen edge, `belowCentre` from the middle. With the
// centre at y = 568, a value of 225 puts the lower edge at 343, and a panel 130 high reaches 473.
engine::ColorLayer* addPanel(engine::Node& dialog, engine::Size size, float left, float belowCentre) {
    auto panel = std::make_unique<engine::ColorLayer>(kPanelColor, size);
    panel->setPosition(left, GameManager::center().y - belowCentre);
    return dialog.addChild(std::move(panel));
}

engine::Sprite* addFrame(engine::Node& parent, const std::string& frameName, engine::Point position) {
    auto sprite = engine::Sprite::fromFrameName(frameName);
    sprite->setPosition(position);
    return parent.addChild(std::move(sprite));
}

std::unique_ptr<engine::ImageButton> tintedButton(const std::string& frameName, engine::Button::Handler handler) {
    return engine::ImageButton::fromFrameTinted(frameName, kPressedTint, std::move(handler));
}

// The menu carries the position and the button stays at the menu's origin. `buttonTag` is looked
// up within the menu, `menuTag` within the parent.
engine::Menu* addButtonMenu(engine::Node& parent, std::unique_ptr<engine::Button> button, int buttonTag,
                            engine::Point position, int menuTag) {
    auto menu = std::make_unique<engine::Menu>();
    menu->setPosition(position);
    menu->addChild(std::move(button), 0, buttonTag);
    return parent.addChild(std::move(menu), 0, menuTag);
}

engine::Menu* addButtonMenu(engine::Node& parent, const std::string& frameName, int buttonTag, engine::Point position,
                            engine::Button::Handler handler, int menuTag) {
    return addButtonMenu(parent, tintedButton(frameName, std::move(handler)), buttonTag, position, menuTag);
}

engine::Label* addText(engine::Node& parent, const std::string& text, float fontSize, engine::Color3 color,
                       engine::Point position) {
    auto label = std::make_unique<engine::Label>(text, GameManager::font(), fontSize);
    label->setPosition(position);
    label->setTextColor(color);
    return parent.addChild(std::move(label));
}

engine::Label* addBoxLabel(engine::Node& parent, float size, engine::Size box, engine::Point position,
                           engine::Color3 color) {
    // The box is fixed while the text starts empty, so text set later begins at the same top left
    // corner however many lines it has.
    auto label =
        std::make_unique<engine::Label>("", GameManager::font(), size, box, engine::HAlign::left, engine::VAlign::top);
    label->setPosition(position);
    label->setTextColor(color);
    return parent.addChild(std::move(label));
}

engine::Sprite* addSpeaker(engine::Node& dialog, engine::Point offset, float scale) {
    auto speaker = engine::Sprite::fromFile(GameManager::characterName(0, 1));
    speaker->setPosition(fromCentre(offset));
    speaker->setFlippedX(true);
    speaker->setScale(scale);
    return dialog.addChild(std::move(speaker));
}

engine::Label* addBubble(engine::Node& dialog, const std::string& text, float fontSize, engine::Size box) {
    return addBubble(dialog, text, fontSize, box, kBubbleOffset, GameManager::menuFontColor());
}

engine::Label* addBubble(engine::Node& dialog, const std::string& text, float fontSize, engine::Size box,
                         engine::Point bubbleOffset, engine::Color3 color) {
    // The bubble goes in before its text so that the text is drawn over it. Only the label is
    // returned, as the part a dialog may want to change.
    addFrame(dialog, "menu_fukidashi.png", fromCentre(bubbleOffset));
    auto label = std::make_unique<engine::Label>(text, GameManager::font(), fontSize, box, engine::HAlign::left,
                                                 engine::VAlign::center);
    label->setPosition(fromCentre(bubbleOffset + kBubbleTextShift));
    label->setTextColor(color);
    return dialog.addChild(std::move(label));
}

// Removing the old listener first means repeated calls leave at most one registered. Handlers
// without `began` just remove it.
void replaceTouchListener(engine::Node& owner, std::optional<engine::TouchListenerId>& listener,
                          engine::TouchHandlers handlers) {
    if (listener) {
        owner.removeTouchListener(*listener);
        // Forgets the id, so a later call does not remove the same listener twice.
        listener.reset();
    }
    if (handlers.began) listener = owner.addTouchListener(std::move(handlers), engine::TouchPriority::sceneGraph());
}

// The flag is only read here, not cleared. closeDialog is bypassed, so the dialog's close event is
// not posted from here; on true the caller should leave its own closing out.
bool handOverToReviewIfOwed(DialogLayer& dialog) {
    if (!SaveKeys::reviewOwed().get()) return false;
    // Buttons go off and the dialog is hidden before the event is posted, so the prompt does not
    // open over a dialog that still takes presses.
    dialog.menuEnabledFalse();
    dialog.setVisible(false);
    engine::Engine::current().events().post(Events::openReview, std::string("1"));
    return true;
}

}  // namespace parts
