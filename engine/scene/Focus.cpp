// The focus follows what a touch could do: a candidate button is one a touch
// could press now, and pressing it through the ring asks the same again at
// the moment of the press.
#include "engine/scene/Focus.h"

#include "engine/render/Renderer.h"
#include "engine/render/Transform.h"
#include "engine/scene/Menu.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

constexpr Color4 kOuterColor{255, 140, 30, 255};  // a warm orange, seen on the pale and the dark screens
constexpr Color4 kInnerColor{255, 255, 255, 255};
// A box must lie this far beyond the focused one's centre to count as "that way".
constexpr float kAhead = 1;

bool onCanvas(const Rect& box, Size canvas) {
    return box.maxX() > 0 && box.maxY() > 0 && box.minX() < canvas.width && box.minY() < canvas.height;
}

bool touchable(const Button& button, Size canvas) {
    const auto* menu = dynamic_cast<const Menu*>(button.parent());
    return menu && menu->isEnabled() && button.isEnabled() && button.isVisibleOnScreen() &&
           onCanvas(sceneBox(button), canvas);
}

void collectButtons(const Node& node, Size canvas, std::vector<Button*>& out) {
    if (!node.isVisible()) return;
    for (Node* child : node.children()) {
        if (auto* button = dynamic_cast<Button*>(child); button && touchable(*button, canvas)) out.push_back(button);
        collectButtons(*child, canvas, out);
    }
}

}  // namespace

Rect sceneBox(const Node& node) {
    const Size size = node.contentSize();
    return Rect::around({node.toScene({0, 0}), node.toScene({size.width, 0}), node.toScene({0, size.height}),
                         node.toScene({size.width, size.height})});
}

std::vector<Button*> usableButtons(const Node& root, Size canvas) {
    std::vector<Button*> buttons;
    if (root.isVisibleOnScreen()) collectButtons(root, canvas, buttons);
    return buttons;
}

FocusTarget buttonTarget(Button& button, Size canvas) {
    NodeRef<Button> ref(&button);
    return FocusTarget{&button, [ref, canvas] {
                           Button* still = ref.get();
                           if (still && touchable(*still, canvas)) still->activate();
                       }};
}

int moveFocus(const std::vector<Rect>& boxes, int from, FocusMove move) {
    const int count = static_cast<int>(boxes.size());
    if (count == 0) return -1;
    if (from < 0 || from >= count) return 0;
    if (move == FocusMove::next) return (from + 1) % count;
    if (move == FocusMove::previous) return (from + count - 1) % count;
    const Point here = boxes[static_cast<std::size_t>(from)].center();
    int best = -1;
    float bestScore = std::numeric_limits<float>::max();
    for (int i = 0; i < count; ++i) {
        if (i == from) continue;
        const Point there = boxes[static_cast<std::size_t>(i)].center();
        const float dx = there.x - here.x;
        const float dy = there.y - here.y;  // design y grows upwards
        float ahead = 0;
        float aside = 0;
        switch (move) {
            case FocusMove::up: ahead = dy, aside = dx; break;
            case FocusMove::down: ahead = -dy, aside = dx; break;
            case FocusMove::right: ahead = dx, aside = dy; break;
            case FocusMove::left: ahead = -dx, aside = dy; break;
            case FocusMove::next:
            case FocusMove::previous: break;
        }
        if (ahead < kAhead) continue;
        const float score = ahead + 2 * std::abs(aside);
        if (score < bestScore) {
            bestScore = score;
            best = i;
        }
    }
    return best;
}

FocusRing::FocusRing(Candidates candidates) : candidates_(std::move(candidates)) {
    setVisible(false);
    startUpdate();
}

std::vector<FocusTarget> FocusRing::candidates(int* focusedIndex, const Node** scope) const {
    FocusCandidates offered = candidates_ ? candidates_() : FocusCandidates{};
    if (scope) *scope = offered.scope;
    std::vector<FocusTarget> now = std::move(offered.targets);
    *focusedIndex = -1;
    const Node* target = target_.get();
    for (std::size_t i = 0; target && i < now.size(); ++i) {
        if (now[i].node == target) *focusedIndex = static_cast<int>(i);
    }
    return now;
}

void FocusRing::follow(const std::vector<FocusTarget>& now, int index) {
    followNode(index >= 0 && index < static_cast<int>(now.size()) ? now[static_cast<std::size_t>(index)].node : nullptr);
}

void FocusRing::followNode(Node* node) {
    target_ = NodeRef<Node>(node);
    // Shown in tree dumps as it is on screen: visible while it surrounds something.
    setVisible(showing_ && node);
    if (!node) return;
    const Rect box = sceneBox(*node);
    setPosition(box.origin.x - kMargin, box.origin.y - kMargin);
    setContentSize({box.size.width + 2 * kMargin, box.size.height + 2 * kMargin});
}

namespace {
bool inside(const Node* node, const Node* scope) {
    if (!scope) return true;
    for (const Node* n = node; n; n = n->parent()) {
        if (n == scope) return true;
    }
    return false;
}
}  // namespace

bool FocusRing::lost(const Node* scope) const {
    const Node* target = target_.get();
    return !target || !target->isVisibleOnScreen() || !inside(target, scope);
}

void FocusRing::refocus(const std::vector<FocusTarget>& now, const Node* scope) {
    Node* old = target_.get();
    if (old && old->isVisibleOnScreen() && !inside(old, scope)) {
        // A dialog opened above: the ring comes back here when it closes.
        if (returns_.size() == kRemembered) returns_.erase(returns_.begin());
        returns_.emplace_back(old);
    } else {
        while (!returns_.empty()) {
            Node* back = returns_.back().get();
            if (back && back->isVisibleOnScreen()) {
                // Still under a dialog that is open: kept for when it closes.
                if (!inside(back, scope)) break;
                returns_.pop_back();
                followNode(back);
                return;
            }
            returns_.pop_back();  // its dialog is gone too
        }
    }
    follow(now, now.empty() ? -1 : 0);
}

bool FocusRing::onlyShow(const std::vector<FocusTarget>& now, const Node* scope) {
    const bool wasShowing = showing_;
    showing_ = true;
    if (lost(scope)) {
        refocus(now, scope);
        return true;
    }
    if (!wasShowing) {
        // The first key after a rest shows the ring where it was.
        followNode(target_.get());
        return true;
    }
    return false;
}

void FocusRing::move(FocusMove move) {
    int index = -1;
    const Node* scope = nullptr;
    const std::vector<FocusTarget> now = candidates(&index, &scope);
    if (onlyShow(now, scope)) return;
    std::vector<Rect> boxes;
    for (const FocusTarget& target : now) boxes.push_back(sceneBox(*target.node));
    if (index < 0) {
        // On something shown but not usable now (a button waiting for a page
        // to slide in, one that has nothing to do): moves start from where
        // the ring stands.
        if (now.empty()) return;
        if (move == FocusMove::next || move == FocusMove::previous) {
            follow(now, move == FocusMove::next ? 0 : static_cast<int>(now.size()) - 1);
            return;
        }
        boxes.push_back(sceneBox(*target_.get()));
        const int next = moveFocus(boxes, static_cast<int>(boxes.size()) - 1, move);
        if (next >= 0 && next < static_cast<int>(now.size())) follow(now, next);
        return;
    }
    const int next = moveFocus(boxes, index, move);
    follow(now, next >= 0 ? next : index);
}

void FocusRing::press() {
    int index = -1;
    const Node* scope = nullptr;
    const std::vector<FocusTarget> now = candidates(&index, &scope);
    if (onlyShow(now, scope) || index < 0) return;
    // A copy: the press may close the dialog that owns the target.
    const std::function<void()> pressIt = now[static_cast<std::size_t>(index)].press;
    if (pressIt) pressIt();
}

bool FocusRing::focus(const Node* node) {
    int index = -1;
    const std::vector<FocusTarget> now = candidates(&index);
    for (std::size_t i = 0; i < now.size(); ++i) {
        if (now[i].node != node) continue;
        showing_ = true;
        follow(now, static_cast<int>(i));
        return true;
    }
    return false;
}

void FocusRing::rest() {
    showing_ = false;
    setVisible(false);
}

void FocusRing::clear() {
    rest();
    target_ = NodeRef<Node>();
}

Node* FocusRing::focused() const { return showing_ ? target_.get() : nullptr; }

void FocusRing::update(float dt) {
    (void)dt;
    if (!showing_) return;
    int index = -1;
    const Node* scope = nullptr;
    const std::vector<FocusTarget> now = candidates(&index, &scope);
    if (lost(scope)) {
        refocus(now, scope);
    } else {
        // Kept, also while it only waits to be usable again; it may move.
        followNode(target_.get());
    }
}

void FocusRing::draw(Renderer& renderer, const Transform& transform, std::uint8_t opacity) {
    if (!focused()) return;
    const Size size = contentSize();
    const auto frame = [&](float inset, float line, Color4 color) {
        color.a = static_cast<std::uint8_t>(color.a * opacity / 255);
        const float w = size.width - 2 * inset;
        const float h = size.height - 2 * inset;
        if (w <= 2 * line || h <= 2 * line) return;
        const auto at = [&](float x, float y) { return transform * Transform::translation(inset + x, inset + y); };
        renderer.fillRect(at(0, 0), {w, line}, color);
        renderer.fillRect(at(0, h - line), {w, line}, color);
        renderer.fillRect(at(0, line), {line, h - 2 * line}, color);
        renderer.fillRect(at(w - line, line), {line, h - 2 * line}, color);
    };
    frame(0, kOuterLine, kOuterColor);
    frame(kOuterLine, kInnerLine, kInnerColor);
}

}  // namespace engine
