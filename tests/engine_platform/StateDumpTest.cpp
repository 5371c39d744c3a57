// The shapes of the engine's JSON dumps scripts write: scene trees and the
// saved state. Each is read back and checked field by field.
#include "engine/platform/StateDump.h"

#include "engine/platform/Runtime.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Stage.h"
#include "engine/storage/KeyValueStore.h"

#include "support/JsonRead.h"

#include <gtest/gtest.h>

namespace dumptree {

// Each test builds a store, a node tree or a stage, has StateDump write it as text and parses that
// text back into a Value, so the checks depend on the content and not on spacing or key order.
// TitleLayer adds nothing to Layer; it is there to show that a node is dumped under its own class
// name, without the namespace around it. The node and scene tests first create a headless Runtime,
// while the store tests work on an in-memory store alone.
class TitleLayer : public engine::Layer {};

}  // namespace dumptree

namespace engine {
namespace {

// Text that does not parse fails the test with the reader's error and the whole dump, then yields
// a default Value so that the caller can carry on.
Value parsed(const std::string& text) {
    std::string error;
    std::optional<Value> value = testsupport::parseJson(text, &error);
    EXPECT_TRUE(value) << error << "\n" << text;
    return value.value_or(Value());
}

// Returns null after noting the failure, because a fatal assertion cannot be used in a function
// that returns a value; callers therefore assert on the result before using it.
std::unique_ptr<Runtime> headlessRuntime() {
    RuntimeOptions options;
    options.resources = POMEREL_RESOURCES;
    options.clockStart = UnixTime{1700000000};
    std::string error;
    auto runtime = Runtime::create(options, &error);
    EXPECT_TRUE(runtime) << error;
    return runtime;
}

TEST(StateDumpStore, EveryKeyWithItsTypeAndValue) {
    auto store = KeyValueStore::inMemory();
    store->setBool("OEDS", true);
    store->setInt("O7ES", 3);
    store->setInt("OTIME", 4102444800);  // past 2038
    store->setFloat("OVOL", 0.1f);
    store->setString("ONAME", "ポメ \"1\"");
    const Value dump = parsed(StateDump::store(*store));
    ASSERT_TRUE(dump.isDictionary());
    // Together with the lookups below, the count shows that no extra key gets into the dump.
    EXPECT_EQ(dump.asDictionary().size(), 5u);
    EXPECT_EQ(dump["OEDS"]["type"].asString(), "bool");
    EXPECT_TRUE(dump["OEDS"]["value"].isBool());
    EXPECT_TRUE(dump["OEDS"]["value"].asBool());
    EXPECT_EQ(dump["O7ES"]["type"].asString(), "int");
    EXPECT_TRUE(dump["O7ES"]["value"].isInt());
    EXPECT_EQ(dump["O7ES"]["value"].asInt(), 3);
    // 4102444800 is above 2147483647, so a value narrowed to a signed 32-bit integer on the way
    // would not come back the same.
    EXPECT_EQ(dump["OTIME"]["value"].asInt(), 4102444800);
    EXPECT_EQ(dump["OVOL"]["type"].asString(), "float");
    // Exact equality is meant: 0.1f widened to double is about 0.1000000015 and would not match.
    EXPECT_EQ(dump["OVOL"]["value"].asReal(), 0.1);  // written as 0.1, not 0.100000001
    EXPECT_EQ(dump["ONAME"]["type"].asString(), "string");
    // The quotes have to be escaped in the dump and the Japanese text has to survive it, or the
    // string read back differs.
    EXPECT_EQ(dump["ONAME"]["value"].asString(), "ポメ \"1\"");
}

TEST(StateDumpStore, EmptyStoreIsAnEmptyObject) {
    auto store = KeyValueStore::inMemory();
    const Value dump = parsed(StateDump::store(*store));
    EXPECT_TRUE(dump.isDictionary());
    EXPECT_TRUE(dump.asDictionary().empty());
}

TEST(StateDumpTree, EachNodeCarriesItsFieldsAndChildrenInDrawOrder) {
    // Declared ahead of the layer, so it outlives the layer and its children.
    auto runtime = headlessRuntime();
    ASSERT_TRUE(runtime);
    dumptree::TitleLayer layer;
    layer.setTag(4);
    layer.setPosition(10, 20.5f);
    layer.setOpacity(128);
    SpriteFrame frame;
    frame.name = "touchstart.png";
    frame.rect = {{0, 0}, {200, 50}};
    // Added first but with z 2, while the label follows with z 1: the dump has to list the label
    // before the sprite, which tells draw order from the order of adding.
    Sprite* sprite = layer.addChild(std::make_unique<Sprite>(frame), 2, 7);
    sprite->setVisible(false);
    layer.addChild(std::make_unique<Label>("進行度", "fonts/arial.ttf", 24.0f), 1);
    Menu* menu = layer.addChild(std::make_unique<Menu>(), 3);
    menu->setEnabled(false);

    const Value dump = parsed(StateDump::node(layer));
    EXPECT_EQ(dump["class"].asString(), "TitleLayer");
    EXPECT_EQ(dump["tag"].asInt(), 4);
    EXPECT_EQ(dump["x"].asReal(), 10.0);
    // 10 and 20.5 have exact binary forms, so these floats can be compared as doubles without a
    // tolerance.
    EXPECT_EQ(dump["y"].asReal(), 20.5);
    EXPECT_EQ(dump["width"].asReal(), 640.0);
    EXPECT_EQ(dump["height"].asReal(), 960.0);
    EXPECT_TRUE(dump["visible"].asBool());
    EXPECT_EQ(dump["opacity"].asInt(), 128);
    EXPECT_EQ(dump["z"].asInt(), 0);
    EXPECT_EQ(dump["actions"].asInt(), 0);
    // Fields that do not apply are left out.
    EXPECT_TRUE(dump["text"].isNull());
    EXPECT_TRUE(dump["image"].isNull());
    EXPECT_TRUE(dump["enabled"].isNull());

    const ValueArray& children = dump["children"].asArray();
    // Fatal, since the checks below index three children.
    ASSERT_EQ(children.size(), 3u);
    EXPECT_EQ(children[0]["class"].asString(), "Label");
    EXPECT_EQ(children[0]["text"].asString(), "進行度");
    EXPECT_EQ(children[0]["z"].asInt(), 1);
    EXPECT_EQ(children[1]["class"].asString(), "Sprite");
    EXPECT_EQ(children[1]["image"].asString(), "touchstart.png");
    EXPECT_EQ(children[1]["tag"].asInt(), 7);
    // The sprite's size was never set directly; 200 by 50 comes from its frame's rect.
    EXPECT_EQ(children[1]["width"].asReal(), 200.0);
    EXPECT_EQ(children[1]["height"].asReal(), 50.0);
    EXPECT_FALSE(children[1]["visible"].asBool());
    EXPECT_EQ(children[2]["class"].asString(), "Menu");
    // The type is checked first so that a missing field cannot pass for false.
    EXPECT_TRUE(children[2]["enabled"].isBool());
    EXPECT_FALSE(children[2]["enabled"].asBool());
    EXPECT_TRUE(children[2]["children"].asArray().empty());
}

TEST(StateDumpTree, ScenesAreListedBottomToTop) {
    auto runtime = headlessRuntime();
    ASSERT_TRUE(runtime);
    Stage& stage = runtime->stage();
    // With no scene running yet, the dump still has to be valid JSON with nothing in its list.
    EXPECT_TRUE(parsed(StateDump::sceneTree(stage))["scenes"].asArray().empty());

    stage.runWithScene(Scene::wrapping(std::make_unique<dumptree::TitleLayer>()));
    runtime->stepFrame();
    auto top = std::make_unique<Scene>();
    // Both scenes are dumped as class Scene, so the tag marks the upper one and the TitleLayer
    // child the lower one.
    top->setTag(9);
    // Pushing keeps the running scene underneath, which is why two entries are expected, the older
    // one first.
    stage.pushScene(std::move(top));
    runtime->stepFrame();

    const Value dump = parsed(StateDump::sceneTree(stage));
    const ValueArray& scenes = dump["scenes"].asArray();
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_EQ(scenes[0]["class"].asString(), "Scene");
    ASSERT_EQ(scenes[0]["children"].asArray().size(), 1u);
    EXPECT_EQ(scenes[0]["children"].at(0)["class"].asString(), "TitleLayer");
    EXPECT_EQ(scenes[1]["tag"].asInt(), 9);
}

}  // namespace
}  // namespace engine
