// Questions the in-process tests ask of a running node tree, in the terms of
// the tree dump: a node by class, by tag or by the picture it shows (what a
// dump's "image" says), and the texts on screen.
//
//   auto* bar = testsupport::firstOf<ExperienceBar>(*game);
//   EXPECT_TRUE(testsupport::showing(*bar, "main_ui_EXP_3.png")->isVisible());
#pragma once

#include "engine/scene/Label.h"
#include "engine/scene/Node.h"

#include <string>
#include <vector>

namespace testsupport {

// The first node of type T at or below `root`, depth first, in child order.
template <class T>
T* firstOf(const engine::Node& root) {
    if (auto* found = dynamic_cast<T*>(const_cast<engine::Node*>(&root))) return found;
    for (engine::Node* child : root.children())
        if (T* found = firstOf<T>(*child)) return found;
    return nullptr;
}

// The first node below `root` tagged `tag`, of type T.
template <class T = engine::Node>
T* taggedBelow(const engine::Node& root, int tag) {
    for (engine::Node* child : root.children()) {
        if (child->tag() == tag)
            if (auto* found = dynamic_cast<T*>(child)) return found;
        if (T* found = taggedBelow<T>(*child, tag)) return found;
    }
    return nullptr;
}

// The first node at or below `root` whose dump would name `image`.
inline engine::Node* showing(const engine::Node& root, const std::string& image) {
    engine::NodeDescription description;
    root.describe(description);
    if (description.image && *description.image == image) return const_cast<engine::Node*>(&root);
    for (engine::Node* child : root.children())
        if (engine::Node* found = showing(*child, image)) return found;
    return nullptr;
}

// Every label text on screen at or below `node` (the node and its
// ancestors below `node` visible).
inline void textsShown(const engine::Node& node, std::vector<std::string>& out) {
    if (!node.isVisible()) return;
    if (const auto* label = dynamic_cast<const engine::Label*>(&node)) out.push_back(label->text());
    for (const engine::Node* child : node.children()) textsShown(*child, out);
}

inline std::vector<std::string> textsShown(const engine::Node& node) {
    std::vector<std::string> out;
    textsShown(node, out);
    return out;
}

}  // namespace testsupport
