// The JSON dumps of scripted runs: the scene trees and the saved state, in
// the shapes that scripts and tests read (the host calls are the shell's).
//   sceneTree: {"scenes": [bottom … running]}, each node {"class", "tag", "x",
//              "y", "width", "height", "visible", "opacity", "z", "actions",
//              "text"/"image"/"enabled" where they apply, "children": [...]}
//   store:     {"KEY": {"type": "bool"|"int"|"float"|"string", "value": …}, …}
#pragma once

#include <string>
#include <vector>

namespace engine {

class KeyValueStore;
class Node;
class Stage;

class StateDump {
public:
    static std::string sceneTree(const Stage& stage);
    static std::string node(const Node& node);
    static std::string store(const KeyValueStore& store);
};

}  // namespace engine
