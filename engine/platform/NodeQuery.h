// Finds a node in a scene tree by a short query, for scripted runs:
//   "Sprite"               a node of that class (Node::className())
//   "MenuLayer#3"          of that class with tag 3 ("#3" alone: any class)
//   "GameScene/Menu#3"     each "/" step matches a descendant, at any depth,
//                          of the node the step before matched
//   "@pb_close.png"        a sprite or button showing that image or frame;
//                          the name runs to the end of the query, so it may
//                          hold "/" ("@background/title2.png") and must be
//                          the last step ("StoryLayer/@pb_close.png")
// The search is depth-first in child (draw) order and skips whatever is not
// visible on screen (hidden itself or under a hidden ancestor).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Node;

class NodeQuery {
public:
    struct Step {
        std::string className;             // empty: any class
        std::optional<int> tag;            // none: any tag
        std::optional<std::string> image;  // set: match by the image shown instead
    };

    // The parsed query, or nothing with `error` saying what is wrong.
    static std::optional<NodeQuery> parse(std::string_view text, std::string* error = nullptr);

    // The first visible node below or at `root` that matches, or null.
    Node* findFirstVisible(Node& root) const;
    static bool matches(const Node& node, const Step& step);

    const std::vector<Step>& steps() const { return steps_; }
    const std::string& text() const { return text_; }

private:
    Node* search(Node& node, std::size_t matched) const;

    std::vector<Step> steps_;
    std::string text_;
};

}  // namespace engine
