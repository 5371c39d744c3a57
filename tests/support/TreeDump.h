// Questions the headless tests ask of a "tree" dump ({"scenes": [...]}, bottom
// to top): where a node of a class is and whether it is on screen (it and
// every ancestor visible), which texts and pictures are on screen.
#pragma once

#include "engine/core/Value.h"

#include <functional>
#include <string>
#include <vector>

namespace testsupport {

// A node of the dump, with whether it and all its ancestors are visible.
struct FoundNode {
    const engine::Value* node = nullptr;
    bool onScreen = false;
};

// The first node of `className` below `node`, depth first.
inline FoundNode findNode(const engine::Value& node, const std::string& className, bool ancestorsVisible = true) {
    const bool visible = ancestorsVisible && node["visible"].asBool();
    if (node["class"].asString() == className) return {&node, visible};
    for (const engine::Value& child : node["children"].asArray()) {
        FoundNode found = findNode(child, className, visible);
        if (found.node) return found;
    }
    return {};
}

// The first node of `className` in any scene, bottom scene first.
inline FoundNode findInTree(const engine::Value& tree, const std::string& className) {
    for (const engine::Value& scene : tree["scenes"].asArray()) {
        FoundNode found = findNode(scene, className);
        if (found.node) return found;
    }
    return {};
}

// The scene the player sees: the top of the stack.
inline const engine::Value& topScene(const engine::Value& tree) {
    static const engine::Value none;
    const auto& scenes = tree["scenes"].asArray();
    return scenes.empty() ? none : scenes.back();
}

// Every text on screen below `node`.
inline void textsOnScreen(const engine::Value& node, std::vector<std::string>& out) {
    if (!node["visible"].asBool()) return;
    if (node["text"].isString()) out.push_back(node["text"].asString());
    for (const engine::Value& child : node["children"].asArray()) textsOnScreen(child, out);
}

inline bool showsText(const engine::Value& node, const std::string& text) {
    std::vector<std::string> texts;
    textsOnScreen(node, texts);
    for (const std::string& shown : texts)
        if (shown == text) return true;
    return false;
}

// A text a node holds, shown or not, with the classes down to it.
struct NodeText {
    std::string where;  // "GameScene/StoryLayer/Label"
    std::string text;
};

inline void everyText(const engine::Value& node, const std::string& above, std::vector<NodeText>& out) {
    const std::string where = above.empty() ? node["class"].asString() : above + "/" + node["class"].asString();
    if (node["text"].isString()) out.push_back({where, node["text"].asString()});
    for (const engine::Value& child : node["children"].asArray()) everyText(child, where, out);
}

// Every text of every scene and of the overlay, shown or hidden: what the
// player could be shown from this moment on.
inline std::vector<NodeText> everyText(const engine::Value& tree) {
    std::vector<NodeText> out;
    for (const engine::Value& scene : tree["scenes"].asArray()) everyText(scene, "", out);
    if (tree["overlay"].isDictionary()) everyText(tree["overlay"], "", out);
    return out;
}

// How many visible nodes below `node` show the picture `image`.
inline int imagesOnScreen(const engine::Value& node, const std::string& image) {
    if (!node["visible"].asBool()) return 0;
    int count = node["image"].isString() && node["image"].asString() == image ? 1 : 0;
    for (const engine::Value& child : node["children"].asArray()) count += imagesOnScreen(child, image);
    return count;
}

// The first node on screen at or below `node` (hidden subtrees skipped)
// that `match` accepts; null when there is none.
inline const engine::Value* findOnScreen(const engine::Value& node,
                                         const std::function<bool(const engine::Value&)>& match) {
    if (!node["visible"].asBool()) return nullptr;
    if (match(node)) return &node;
    for (const engine::Value& child : node["children"].asArray())
        if (const engine::Value* found = findOnScreen(child, match)) return found;
    return nullptr;
}

}  // namespace testsupport
