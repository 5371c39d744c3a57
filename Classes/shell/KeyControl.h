// How the keyboard and a game controller play the game. The shell turns keys,
// buttons and the wheel into navigation commands; this decides what they do
// on the screen that is showing:
// - at the title, Enter (Space, A) starts, as a touch would;
// - in the topmost dialog, Tab and the arrows move a focus ring among its
//   buttons and Enter presses the focused one; B closes the dialog (its
//   close or skip button);
// - on the main scene and the bonus stage with no dialog open, Tab goes
//   round the scene's buttons, the arrows move the ring among the visible
//   foods, and Enter feeds the highlighted one (or presses the button);
// - the wheel and Page Up / Page Down scroll the terms, and the wheel turns
//   the pages of the book, the news and the help.
// The ring is a node of the running scene (it goes with it) and rests after
// a touch until the next key. The settings overlay (Esc, Start) keeps its
// own keys.
#pragma once

#include "engine/input/Navigation.h"

namespace engine {
class FocusRing;
class Node;
class Scene;
}  // namespace engine

class KeyControl {
public:
    static constexpr int kRingTag = 9400;  // the focus ring on the running scene
    // How far one notch of the wheel, or a Page key, moves the terms.
    static constexpr float kWheelScroll = 90;
    static constexpr float kPageScroll = 600;

    static void navigate(engine::NavigationCommand command);
    // The wheel, in notches: positive away from the player (up).
    static void scroll(float notches);

    // The ring on `scene`, made on first use.
    static engine::FocusRing& ringOn(engine::Scene& scene);
    // The dialog on top of `scene` (shown), or null when none is open.
    static engine::Node* topmostDialog(const engine::Node& scene);
};
