// Parts the menu, the collections, the help pages and the terms build their
// screens from: one image button alone in a menu of its own (its pressed
// picture the same frame darkened), so each can be shown, hidden and enabled
// by itself; a text label in a box; and the review prompt's hand-over when a
// collection closes.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"

#include <optional>
#include <string>

class DialogLayer;

// The darkening of a pressed button.
inline constexpr engine::Color3 kPressedTint{120, 120, 120};

// The screen point `offset` away from the screen centre.
engine::Point fromScreenCentre(engine::Point offset);

// Adds to `parent` a menu at `position` (in the parent's space) holding one
// button showing `frameName`, tagged `tag`, that calls `handler`. Returns the
// menu; `menuTag` tags the menu itself.
engine::Menu* addButtonMenu(engine::Node& parent, const std::string& frameName, int tag, engine::Point position,
                            engine::Button::Handler handler, int menuTag = engine::kNoTag);

// Adds to `parent` an empty label in the game's font, in a `box` with its text
// at the left and top, centred on `position`.
engine::Label* addBoxLabel(engine::Node& parent, float size, engine::Size box, engine::Point position,
                           engine::Color3 color);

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
