// The actions a node can run, built by small factory functions:
//
//   node->run(sequence(delay(3.0f), callback([this] { onStartButton(); })));
//   sprite->run(repeatForever(sequence(fadeTo(0, 255), parallel(fadeOut(1), scaleTo(1, 1.1f)))));
#pragma once

#include "engine/actions/Action.h"
#include "engine/core/Geometry.h"
#include "engine/render/SpriteFrame.h"

#include <functional>
#include <initializer_list>
#include <vector>

namespace engine {

class Node;

// Composition.
ActionPtr sequence(std::vector<ActionPtr> actions);
ActionPtr parallel(std::vector<ActionPtr> actions);  // all at once; done when the longest is
ActionPtr targeted(Node* target, ActionPtr action);  // runs `action` on another node (held weakly)
ActionPtr repeat(ActionPtr action, int times);
ActionPtr repeatForever(ActionPtr action);

template <class... A>
ActionPtr sequence(A... actions) {
    std::vector<ActionPtr> list;
    (list.push_back(std::move(actions)), ...);
    return sequence(std::move(list));
}
template <class... A>
ActionPtr parallel(A... actions) {
    std::vector<ActionPtr> list;
    (list.push_back(std::move(actions)), ...);
    return parallel(std::move(list));
}

// Timing.
ActionPtr delay(float seconds);

// Motion and looks over time; each reads its start value when it starts.
ActionPtr moveTo(float seconds, Point destination);
ActionPtr scaleTo(float seconds, float scale);
ActionPtr fadeIn(float seconds);
ActionPtr fadeOut(float seconds);
ActionPtr fadeTo(float seconds, std::uint8_t opacity);
// Toggles visibility `times` times evenly over `seconds`, then restores the
// visibility the target had when the blink started.
ActionPtr blink(float seconds, int times);

// Instant steps.
ActionPtr show();
ActionPtr hide();
ActionPtr callback(std::function<void()> fn);

// Frame animation for sprites: shows each frame for `secondsPerFrame`,
// `loops` times over. The sprite keeps the last frame shown.
ActionPtr frameAnimation(std::vector<SpriteFrame> frames, float secondsPerFrame, int loops = 1);

}  // namespace engine
