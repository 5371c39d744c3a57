// The JSON dumps of scripted runs: the scene trees, the saved state and the
// host calls, in the shapes that scripts and tests read.
//   sceneTree: {"scenes": [bottom … running]}, each node {"class", "tag", "x",
//              "y", "width", "height", "visible", "opacity", "z", "actions",
//              "text"/"image"/"enabled" where they apply, "children": [...]}
//   store:     {"KEY": {"type": "bool"|"int"|"float"|"string", "value": …}, …}
//   hostCalls: [{"call": NAME, "args": [TEXT, …]}, …]
#pragma once

#include <string>
#include <vector>

namespace engine {

class KeyValueStore;
class Node;
class Stage;

struct RecordedHostCall {
    std::string call;
    std::vector<std::string> args;
};

class StateDump {
public:
    static std::string sceneTree(const Stage& stage);
    static std::string node(const Node& node);
    static std::string store(const KeyValueStore& store);
    static std::string hostCalls(const std::vector<RecordedHostCall>& calls);
};

}  // namespace engine
