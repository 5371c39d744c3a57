// Builds the shared pieces of the popup dialogs.
#include "dialogs/parts/PopupParts.h"

#include "app/GameManager.h"
#include "app/GameWords.h"

#include "engine/core/Value.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

namespace popup {
namespace {
// Assembles popup dialogs from sprites, labels and single-button menus. Each piece is configured
// first, then moved into the dialog, which owns it; the returned bare pointer is valid only while
// the piece exists. Offsets become screen points through fromCentre, while addCard uses the centre
// itself and addText takes a finished point.
constexpr engine::Point kBubbleOffset{80, 135};
// Relative to the bubble, not the screen: a bubble at (80, 135) has its text centred at (105,
// 135).
constexpr engine::Point kBubbleTextShift{25, 0};
}  // namespace

engine::Point fromCentre(engine::Point offset) { return GameManager::center() + offset; }

std::string word(const engine::Value& words, const char* key) { return GameWords::text(words, key); }

engine::Sprite* addCard(engine::Node& dialog, const std::string& frameName) {
    auto card = engine::Sprite::fromFrameName(frameName);
    card->setPosition(GameManager::center());
    return dialog.addChild(std::move(card));
}

engine::Sprite* addSpeaker(engine::Node& dialog, engine::Point offset, float scale) {
    auto speaker = engine::Sprite::fromFile(GameManager::characterName(0, 1));
    speaker->setPosition(fromCentre(offset));
    // Mirrors the picture so that the creature faces right, towards the default bubble.
    speaker->setFlippedX(true);
    speaker->setScale(scale);
    return dialog.addChild(std::move(speaker));
}

engine::Label* addBubble(engine::Node& dialog, const std::string& text, float fontSize, engine::Size box) {
    return addBubble(dialog, text, fontSize, box, kBubbleOffset, GameManager::menuFontColor());
}

// Moving the bubble moves its text along, since both positions derive from `bubbleOffset`.
engine::Label* addBubble(engine::Node& dialog, const std::string& text, float fontSize, engine::Size box,
                         engine::Point bubbleOffset, engine::Color3 color) {
    auto bubble = engine::Sprite::fromFrameName("menu_fukidashi.png");
    bubble->setPosition(fromCentre(bubbleOffset));
    dialog.addChild(std::move(bubble));
    auto label = std::make_unique<engine::Label>(text, GameManager::font(), fontSize, box, engine::HAlign::left,
                                                 engine::VAlign::center);
    label->setPosition(fromCentre(bubbleOffset + kBubbleTextShift));
    label->setTextColor(color);
    return dialog.addChild(std::move(label));
}

// Takes an offset and converts it itself, so passing a point already run through fromCentre would
// add the centre twice.
engine::Menu* addButtonMenu(engine::Node& dialog, std::unique_ptr<engine::Button> button, int buttonTag,
                            engine::Point offset, int menuTag) {
    auto menu = std::make_unique<engine::Menu>();
    menu->setPosition(fromCentre(offset));
    menu->addChild(std::move(button), 0, buttonTag);
    return dialog.addChild(std::move(menu), 0, menuTag);
}

// `position` is used as it stands; a caption meant for a button at some offset needs fromCentre
// applied by the caller.
engine::Label* addText(engine::Node& dialog, const std::string& text, float fontSize, engine::Color3 color,
                       engine::Point position) {
    auto label = std::make_unique<engine::Label>(text, GameManager::font(), fontSize);
    label->setPosition(position);
    label->setTextColor(color);
    return dialog.addChild(std::move(label));
}

}  // namespace popup
