// Keyboard and controller focus: one target among the candidates the
// application offers, moved by direction or in turn, pressed, and shown by a
// ring around it. The engine decides nothing about what may be focused: the
// application hands over its candidates, and the ring asks for them again
// whenever it acts, so a dialog that opens or closes changes them at once.
//
//   auto ring = std::make_unique<engine::FocusRing>([scene] { return candidatesOf(*scene); });
//   ring->move(engine::FocusMove::down);
//   ring->press();
#pragma once

#include "engine/scene/Node.h"

#include <functional>
#include <vector>

namespace engine {

class Button;

struct FocusTarget {
    Node* node = nullptr;          // what the ring surrounds
    std::function<void()> press;   // what pressing it does
};

// What may be focused now, and where it comes from: the dialog on top, or the
// scene. A focused node outside the scope (a dialog opened above it) is left.
struct FocusCandidates {
    const Node* scope = nullptr;
    std::vector<FocusTarget> targets;
};

enum class FocusMove { up, down, left, right, next, previous };

// A node's content box in scene (design) coordinates.
Rect sceneBox(const Node& node);

// The buttons a touch could press right now below `root`, in draw order:
// enabled, in an enabled menu, shown, and at least partly on the canvas of
// `canvas` size (a page of a strip scrolled out of sight is not).
std::vector<Button*> usableButtons(const Node& root, Size canvas);

// A target for a button: pressing it activates the button when a touch still
// could (the same test as usableButtons, at the moment of the press).
FocusTarget buttonTarget(Button& button, Size canvas);

// Where `move` leads from box `from` (-1: nothing focused yet, which leads to
// the first) among `boxes`: next and previous go round in order; a direction
// goes to the nearest box whose centre lies that way, counting sideways
// distance double; -1 when there is none that way.
int moveFocus(const std::vector<Rect>& boxes, int from, FocusMove move);

class FocusRing : public Node {
public:
    using Candidates = std::function<FocusCandidates()>;

    // How far the ring stands out around its target, and its line widths.
    static constexpr float kMargin = 6;
    static constexpr float kOuterLine = 5;
    static constexpr float kInnerLine = 2;

    explicit FocusRing(Candidates candidates);

    // Shows the ring (on the first candidate when nothing is focused) and
    // moves it; a direction with no candidate that way keeps it where it is.
    void move(FocusMove move);
    // Presses the focused target. With nothing focused, or the ring resting,
    // it only shows the ring, so no key ever presses something unseen.
    void press();
    // Focuses `node` when it is a candidate; false when it is not.
    bool focus(const Node* node);
    // Hides the ring until the next move or press (a touch came); the next
    // key shows it where it was.
    void rest();
    // Forgets the focused node (the application offers another kind of
    // candidates now); the next key starts from the first.
    void clear();

    // The focused node, or null (none, or the ring is resting).
    Node* focused() const;
    bool isShowing() const { return showing_; }

    // Follows the focused node as it moves; when it is gone or hidden (its
    // dialog closed), the ring goes to the first candidate.
    void update(float dt) override;
    void draw(Renderer& renderer, const Transform& transform, std::uint8_t opacity) override;

private:
    // The focused node is gone, hidden (its dialog closed) or outside the
    // scope (a dialog opened above it): the ring looks for another. A node
    // that is only not usable for a moment keeps it.
    bool lost(const Node* scope) const;
    // The candidates now, and the index of the focused one among them (-1).
    std::vector<FocusTarget> candidates(int* focusedIndex, const Node** scope = nullptr) const;
    void follow(const std::vector<FocusTarget>& now, int index);
    void followNode(Node* node);
    // Shows the ring (or finds it a node) when a key comes while it rests or
    // has lost its node; true when that is all the key does.
    bool onlyShow(const std::vector<FocusTarget>& now, const Node* scope);
    // The focused node was lost: back to where the ring was before the
    // dialog now on top opened, else to the first candidate.
    void refocus(const std::vector<FocusTarget>& now, const Node* scope);

    Candidates candidates_;
    // How many dialogs deep the ring remembers where to come back to.
    static constexpr std::size_t kRemembered = 8;

    NodeRef<Node> target_;
    std::vector<NodeRef<Node>> returns_;  // where it was before each dialog above opened
    bool showing_ = false;
};

}  // namespace engine
