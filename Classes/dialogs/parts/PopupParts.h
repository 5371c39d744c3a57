// The pieces the popup dialogs (share, review, item) are built from: the card,
// the creature speaking from a speech bubble, and buttons that sit alone in a
// menu with a caption drawn over them. Every position is an offset from the
// screen centre.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/scene/Menu.h"

#include <memory>
#include <string>

namespace engine {
class Label;
class Sprite;
class Value;
}  // namespace engine

namespace popup {

// The pressed look of a button made from one frame.
inline constexpr engine::Color3 kPressedTint{120, 120, 120};

engine::Point fromCentre(engine::Point offset);

// The text `key` of the word list `words`; a missing one is logged once and
// reads as "".
std::string word(const engine::Value& words, const char* key);

// The frame `frameName` ("popup_m.png" and the like) at the centre.
engine::Sprite* addCard(engine::Node& dialog, const std::string& frameName);

// The first form's creature at `offset`, facing right, scaled by `scale`.
engine::Sprite* addSpeaker(engine::Node& dialog, engine::Point offset, float scale);

// The speech bubble and its text, left-aligned and vertically centred in
// `box` just right of the bubble's middle.
engine::Label* addBubble(engine::Node& dialog, const std::string& text, float fontSize, engine::Size box);
// The same with the bubble at `bubbleOffset` and the text in `color`.
engine::Label* addBubble(engine::Node& dialog, const std::string& text, float fontSize, engine::Size box,
                         engine::Point bubbleOffset, engine::Color3 color);

// A menu holding `button` alone (button tag `buttonTag`) at `offset`.
engine::Menu* addButtonMenu(engine::Node& dialog, std::unique_ptr<engine::Button> button, int buttonTag,
                            engine::Point offset, int menuTag = engine::kNoTag);

// A one-line label in the game font at `position` (screen coordinates).
engine::Label* addText(engine::Node& dialog, const std::string& text, float fontSize, engine::Color3 color,
                       engine::Point position);

}  // namespace popup
