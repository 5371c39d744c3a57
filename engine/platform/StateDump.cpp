// Walks the scene stack, the store's entries and the host record into JSON.
#include "engine/platform/StateDump.h"

#include "engine/platform/JsonWriter.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Stage.h"
#include "engine/storage/KeyValueStore.h"

#include <type_traits>

namespace engine {

namespace {

void writeNode(JsonWriter& json, const Node& node) {
    NodeDescription description;
    node.describe(description);
    json.beginObject();
    json.key("class").value(node.className());
    json.key("tag").value(node.tag());
    json.key("x").value(node.position().x);
    json.key("y").value(node.position().y);
    json.key("width").value(node.contentSize().width);
    json.key("height").value(node.contentSize().height);
    json.key("visible").value(node.isVisible());
    json.key("opacity").value(static_cast<int>(node.opacity()));
    json.key("z").value(node.zOrder());
    if (description.text) json.key("text").value(*description.text);
    if (description.image) json.key("image").value(*description.image);
    if (description.enabled) json.key("enabled").value(*description.enabled);
    json.key("actions").value(node.runningActionCount());
    json.key("children").beginArray();
    for (const Node* child : node.children()) writeNode(json, *child);
    json.endArray();
    json.endObject();
}

}  // namespace

std::string StateDump::sceneTree(const Stage& stage) {
    JsonWriter json;
    json.beginObject().key("scenes").beginArray();
    for (const Scene* scene : stage.sceneStack()) writeNode(json, *scene);
    json.endArray().endObject();
    return json.text();
}

std::string StateDump::node(const Node& node) {
    JsonWriter json;
    writeNode(json, node);
    return json.text();
}

std::string StateDump::store(const KeyValueStore& store) {
    JsonWriter json;
    json.beginObject();
    for (const StoredEntry& entry : store.entries()) {
        json.key(entry.key).beginObject();
        std::visit(
            [&json](const auto& value) {
                using T = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<T, bool>) {
                    json.key("type").value("bool").key("value").value(value);
                } else if constexpr (std::is_same_v<T, std::int64_t>) {
                    json.key("type").value("int").key("value").value(value);
                } else if constexpr (std::is_same_v<T, double>) {
                    // The game keeps single-precision floats; print them as such
                    // so 0.1 reads 0.1, not 0.10000000149.
                    json.key("type").value("float").key("value").value(static_cast<float>(value));
                } else {
                    json.key("type").value("string").key("value").value(value);
                }
            },
            entry.value);
        json.endObject();
    }
    json.endObject();
    return json.text();
}

std::string StateDump::hostCalls(const std::vector<RecordedHostCall>& calls) {
    JsonWriter json;
    json.beginArray();
    for (const RecordedHostCall& call : calls) {
        json.beginObject().key("call").value(call.call).key("args").beginArray();
        for (const std::string& arg : call.args) json.value(arg);
        json.endArray().endObject();
    }
    json.endArray();
    return json.text();
}

}  // namespace engine
