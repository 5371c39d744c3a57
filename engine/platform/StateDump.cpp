// Walks the scene stack, the store's entries and the host record into JSON.
#include "engine/platform/StateDump.h"

#include "engine/platform/JsonDump.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Stage.h"
#include "engine/storage/KeyValueStore.h"

#include <type_traits>
#include <utility>
#include <variant>

namespace engine {

namespace {

// Builds JSON trees from the scenes and the stored entries and turns them into text through
// dumpJson. nodeDocument calls itself for the children, so one call on a scene covers everything
// below it; sceneTree makes that call for each scene of the stack and for the overlay. What a node
// has beyond the common fields comes from describe(), which has to run before the description is
// read. Parts it leaves unset get no key, so a reader must allow for their absence.
JsonDocument nodeDocument(const Node& node) {
    NodeDescription description;
    node.describe(description);
    JsonDocument json = JsonDocument::object();
    json["class"] = node.className();
    json["tag"] = node.tag();
    json["x"] = node.position().x;
    json["y"] = node.position().y;
    json["width"] = node.contentSize().width;
    json["height"] = node.contentSize().height;
    json["visible"] = node.isVisible();
    // The cast makes the opacity a whole number in the dump, whatever type the node returns.
    json["opacity"] = static_cast<int>(node.opacity());
    json["z"] = node.zOrder();
    if (description.text) json["text"] = *description.text;
    if (description.lines) {
        JsonDocument lines = JsonDocument::array();
        for (const std::string& line : *description.lines) lines.push_back(line);
        json["lines"] = std::move(lines);
    }
    if (description.image) json["image"] = *description.image;
    if (description.enabled) json["enabled"] = *description.enabled;
    if (!description.state.empty()) {
        JsonDocument state = JsonDocument::object();
        for (const auto& entry : description.state) {
            // A plain reference can be captured by the lambda below; a structured binding could
            // not be before C++20.
            const std::string& name = entry.first;
            std::visit([&state, &name](const auto& v) { state[name] = v; }, entry.second);
        }
        json["state"] = std::move(state);
    }
    json["actions"] = node.runningActionCount();
    JsonDocument children = JsonDocument::array();
    // The children keep the node's own order, and a node without any still gets an empty array.
    for (const Node* child : node.children()) children.push_back(nodeDocument(*child));
    json["children"] = std::move(children);
    return json;
}

JsonDocument storedValue(const StoredEntry& entry) {
    return std::visit(
        [](const auto& value) {
            using T = std::decay_t<decltype(value)>;
            JsonDocument json = JsonDocument::object();
            // The branch is chosen at compile time for each type the entry can hold, so the type
            // label and the value cannot disagree.
            if constexpr (std::is_same_v<T, bool>) {
                json["type"] = "bool";
                json["value"] = value;
            } else if constexpr (std::is_same_v<T, std::int64_t>) {
                json["type"] = "int";
                json["value"] = value;
            } else if constexpr (std::is_same_v<T, double>) {
                // The game keeps single-precision floats; print them as such
                // so 0.1 reads 0.1, not 0.10000000149.
                json["type"] = "float";
                json["value"] = static_cast<float>(value);
            } else {
                // This branch takes whatever type is left. A new type added to the entry's value
                // would be labelled a string here until it gets a branch of its own.
                json["type"] = "string";
                json["value"] = value;
            }
            return json;
        },
        entry.value);
}

}  // namespace

std::string StateDump::sceneTree(const Stage& stage) {
    JsonDocument scenes = JsonDocument::array();
    for (const Scene* scene : stage.sceneStack()) scenes.push_back(nodeDocument(*scene));
    JsonDocument json = JsonDocument::object();
    json["scenes"] = std::move(scenes);
    // The overlay stands beside the list of scenes, not in it, and its key is missing when the
    // stage has none.
    if (const Node* overlay = stage.overlay()) json["overlay"] = nodeDocument(*overlay);
    return dumpJson(json);
}

std::string StateDump::node(const Node& node) { return dumpJson(nodeDocument(node)); }

std::string StateDump::store(const KeyValueStore& store) {
    // Made an object up front, so that a store without entries still dumps as an object.
    JsonDocument json = JsonDocument::object();
    for (const StoredEntry& entry : store.entries()) json[entry.key] = storedValue(entry);
    return dumpJson(json);
}

}  // namespace engine
