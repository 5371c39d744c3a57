// The one kit the dialogs (and the main scene's bottom row) build their
// screens from. The card: the popup frame at the centre, a white panel on it,
// pictures at offsets from the centre. Buttons: each alone in a menu of its
// own, so it can be shown, hidden and enabled by itself, its pressed picture
// the same frame darkened. Texts: a one-line label, a label in a box, the
// creature speaking from a speech bubble (the words come from GameWords).
// And the dialogs' touch listeners and the review prompt's hand-over when a
// collection closes. Positions are in the parent's space; `fromCentre` turns
// an offset from the screen centre into one.
//
//   parts::addCard(*this, "popup_m.png");
//   parts::addPanel(*this, {560, 130}, 40, 225);
//   closeMenu_ = parts::addButtonMenu(*this, "pb_close.png", kCloseTag, parts::fromCentre({260, 355}), onButton);
#pragma once

#include "engine/core/Geometry.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"

#include <memory>
#include <optional>
#include <string>

namespace engine {
class ColorLayer;
class Sprite;
}  // namespace engine

class DialogLayer;

namespace parts {

// The darkening of a pressed button made from one frame.
inline constexpr engine::Color3 kPressedTint{120, 120, 120};

// The screen point `offset` away from the screen centre.
engine::Point fromCentre(engine::Point offset);

// ---- the card ----
// The frame `frameName` ("popup_m.png" and the like) at the screen centre.
engine::Sprite* addCard(engine::Node& dialog, const std::string& frameName);
// A white panel of `size` on the card, its lower left corner `left` from the
// screen's left edge and `belowCentre` below the screen centre.
engine::ColorLayer* addPanel(engine::Node& dialog, engine::Size size, float left, float belowCentre);
// The frame `frameName` at `position`.
engine::Sprite* addFrame(engine::Node& parent, const std::string& frameName, engine::Point position);

// ---- buttons ----
// A button showing `frameName`, pressed the same frame darkened.
std::unique_ptr<engine::ImageButton> tintedButton(const std::string& frameName, engine::Button::Handler handler);
// A menu at `position` holding `button` alone (button tag `buttonTag`);
// `menuTag` tags the menu itself.
engine::Menu* addButtonMenu(engine::Node& parent, std::unique_ptr<engine::Button> button, int buttonTag,
                            engine::Point position, int menuTag = engine::kNoTag);
// The same with a tinted button showing `frameName`.
engine::Menu* addButtonMenu(engine::Node& parent, const std::string& frameName, int buttonTag, engine::Point position,
                            engine::Button::Handler handler, int menuTag = engine::kNoTag);

// ---- texts ----
// A one-line label in the game font at `position`.
engine::Label* addText(engine::Node& parent, const std::string& text, float fontSize, engine::Color3 color,
                       engine::Point position);
// An empty label in the game font, in a `box` with its text at the left and
// top, centred on `position`.
engine::Label* addBoxLabel(engine::Node& parent, float size, engine::Size box, engine::Point position,
                           engine::Color3 color);
// The first form's creature at `offset` from the centre, facing right,
// scaled by `scale`.
engine::Sprite* addSpeaker(engine::Node& dialog, engine::Point offset, float scale);
// The speech bubble and its text, left-aligned and vertically centred in
// `box` just right of the bubble's middle.
engine::Label* addBubble(engine::Node& dialog, const std::string& text, float fontSize, engine::Size box);
// The same with the bubble at `bubbleOffset` from the centre and the text in `color`.
engine::Label* addBubble(engine::Node& dialog, const std::string& text, float fontSize, engine::Size box,
                         engine::Point bubbleOffset, engine::Color3 color);

// ---- touches and hand-overs ----
// Removes the touch listener `listener` holds from `owner`, if any; when
// `handlers` can begin a touch, registers them in its place with the
// owner's scene-graph priority. Dialogs that scroll or swipe listen only
// while their buttons are enabled.
void replaceTouchListener(engine::Node& owner, std::optional<engine::TouchListenerId>& listener,
                          engine::TouchHandlers handlers);
// When a review prompt is owed ("OSFX"), disables and hides `dialog` at once
// and posts "OPENREVIEW" with "1": the prompt takes over, clears the flag and
// ends the visit with its own close. False, doing nothing, when none is owed.
bool handOverToReviewIfOwed(DialogLayer& dialog);

}  // namespace parts
