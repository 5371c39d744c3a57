// The built game from a fresh store to its first evolution, the way a player
// gets there: the title, the opening, form 1's story, feeding with taps on
// the food, the walk to the centre, the light show, the card, form 2's story.
// Screenshots of the main scene, the light show and the story dialog are
// kept in the output folder; the scene trees taken with them say what they
// show, and the saved state is checked key by key at the end.
#include "PlayRun.h"

#include "support/PlayScript.h"
#include "support/TreeDump.h"
#include "save/SaveKeys.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <variant>

namespace play_test {
namespace {

using namespace std::chrono_literals;

using testsupport::findInTree;
using testsupport::showsText;
using Found = testsupport::FoundNode;

// The return time every eaten food hands to "RTYI": a minute on, and at
// least 5 s after the one before while that one still lies ahead.
engine::UnixTime latestReturn(const std::vector<engine::UnixTime>& eatenAt) {
    engine::UnixTime latest;
    for (engine::UnixTime now : eatenAt) {
        engine::UnixTime back = now + 60s;
        if (now < latest && back < latest + 5s) back = latest + 5s;
        latest = back;
    }
    return latest;
}

using Expected = std::variant<bool, std::int64_t, double, std::string>;

class FirstEvolutionTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(content.loaded()) << "the built lists are needed under " << POMEREL_RESOURCES; }

    // Writes the whole run; the shots and trees are named after what they show.
    std::string script() {
        play_script::ScriptWriter writer(kClockStart);
        play_script::startFirstRun(writer);
        play_script::readStory(writer, content.pages(1));
        writer.wait(1.0);
        writer.command("shot main_scene.png");
        writer.command("tree main_scene.json");

        eatenAt = play_script::feed(writer, content.foodsFor(1), play_script::FoodTap::mustHit);
        // feed() ends 0.6 s after the last tap. The dialog opens 3.02 s after
        // it; its backdrop flashes from 0.75 s to 1.0 s into the show, the
        // new form stands on black from 6 s and the card comes at 8 s.
        writer.wait(3.9 - 0.6);
        writer.command("shot evolution_flash.png");
        writer.command("tree evolution_flash.json");
        writer.wait(5.6);
        writer.command("shot evolution_light_show.png");
        writer.command("tree evolution_light_show.json");
        writer.wait(2.1);
        writer.command("shot evolution_card.png");
        writer.command("tree evolution_card.json");

        writer.tapNode("EvolutionLayer/#0");
        writer.wait(0.5);
        writer.command("shot story.png");
        writer.command("tree story.json");
        play_script::readStory(writer, content.pages(2));
        writer.wait(1.0);
        writer.command("tree end.json");
        writer.command("store store.json");
        writer.command("quit");
        return writer.text();
    }

    play_script::Content content{POMEREL_RESOURCES};
    std::vector<engine::UnixTime> eatenAt;
};

TEST_F(FirstEvolutionTest, FromAFreshStoreToFormTwoAndItsStory) {
    PlayRun run("first_evolution");
    ASSERT_EQ(run.play(script()), 0) << run.errors();

    for (const char* shot : {"main_scene.png", "evolution_flash.png", "evolution_light_show.png",
                             "evolution_card.png", "story.png"}) {
        const PngSize size = pngSize(run.file(shot));
        EXPECT_EQ(size.width, 640u) << shot;
        EXPECT_EQ(size.height, 960u) << shot;
    }

    {
        SCOPED_TRACE("the main scene in form 1");
        const engine::Value tree = run.json("main_scene.json");
        EXPECT_TRUE(findInTree(tree, "GameScene").onScreen);
        EXPECT_FALSE(findInTree(tree, "StoryLayer").onScreen);
        EXPECT_FALSE(findInTree(tree, "EvolutionLayer").onScreen);
        const Found creature = findInTree(tree, "CharacterLayer");
        ASSERT_TRUE(creature.onScreen);
        EXPECT_EQ((*creature.node)["children"].at(0)["image"].asString().rfind("character/character_01_", 0), 0u);
        const Found food = findInTree(tree, "FoodLayer");
        ASSERT_TRUE(food.onScreen);
        EXPECT_EQ((*food.node)["children"].at(0)["image"].asString().rfind("item/item_01", 0), 0u);
    }

    // The evolution dialog's children: backdrop, old image, new image, card.
    struct Moment {
        const char* tree;
        bool backdrop;
        bool oldImage;
        bool newImage;
        bool card;
    };
    for (const Moment& moment : {Moment{"evolution_flash.json", true, true, false, false},
                                 Moment{"evolution_light_show.json", true, false, true, false},
                                 Moment{"evolution_card.json", false, false, false, true}}) {
        SCOPED_TRACE(moment.tree);
        const engine::Value tree = run.json(moment.tree);
        const Found dialog = findInTree(tree, "EvolutionLayer");
        ASSERT_TRUE(dialog.onScreen);
        const engine::Value& parts = (*dialog.node)["children"];
        EXPECT_EQ(parts.at(0)["visible"].asBool(), moment.backdrop);
        EXPECT_EQ(parts.at(1)["visible"].asBool(), moment.oldImage);
        EXPECT_EQ(parts.at(2)["visible"].asBool(), moment.newImage);
        EXPECT_EQ(parts.at(3)["visible"].asBool(), moment.card);
        EXPECT_EQ(parts.at(1)["image"].asString(), "character/character_01_1.png");
        EXPECT_EQ(parts.at(2)["image"].asString(), "character/character_02_1.png");
    }
    {
        const engine::Value tree = run.json("evolution_card.json");
        const Found dialog = findInTree(tree, "EvolutionLayer");
        ASSERT_NE(dialog.node, nullptr);
        EXPECT_TRUE(showsText(*dialog.node, "進行度 16％"));
        EXPECT_TRUE(showsText(*dialog.node, content.title(2)));
    }
    {
        SCOPED_TRACE("form 2's story");
        const engine::Value tree = run.json("story.json");
        const Found story = findInTree(tree, "StoryLayer");
        ASSERT_TRUE(story.onScreen);
        EXPECT_TRUE(showsText(*story.node, content.page(2, 0)));
        const engine::Value end = run.json("end.json");
        EXPECT_FALSE(findInTree(end, "StoryLayer").onScreen);
        EXPECT_FALSE(findInTree(end, "EvolutionLayer").onScreen);
        EXPECT_TRUE(findInTree(end, "CharacterLayer").onScreen);
    }

    // The saved state, key by key: the first run's values with what this
    // play changed.
    std::map<std::string, Expected> expected{
        {"N789", true},      {"NHJK", false},       {"P89W", false},         {"OSFX", false},
        {"SK6I", std::int64_t{0}}, {"SVV6I", std::string()}, {"NNNA", std::int64_t{1}}, {"O7ES", std::int64_t{2}},
        {"O67X", std::int64_t{0}}, {"OUIK", 0.0},   {"OEDS", false},         {"OXAS", std::int64_t{0}},
        {"OXXX", false},     {"PNMB", 1.0},         {"QA2W", std::int64_t{0}}, {"OTYR_1", true},
        {"OTYR_2", true},    {"RTYI", latestReturn(eatenAt).seconds()},
    };
    for (int form = 1; form <= 12; ++form) expected["OR12_" + std::to_string(form)] = form <= 2;
    for (int i = 0; i < 3; ++i) expected["QXCF" + std::to_string(i)] = std::int64_t{0};
    for (int i = 0; i < 6; ++i) {
        expected["R8YU_" + std::to_string(i)] = std::int64_t{0};
        expected["S34K" + std::to_string(i)] = std::int64_t{0};
    }
    for (int form = 10; form <= 12; ++form) expected["OEASR_" + std::to_string(form)] = false;

    const engine::Value store = run.json("store.json");
    for (const auto& [key, want] : expected) {
        SCOPED_TRACE(key);
        const engine::Value& entry = store[key];
        ASSERT_TRUE(entry.isDictionary()) << "missing from the store";
        std::visit(
            [&entry](const auto& value) {
                using T = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<T, bool>) {
                    EXPECT_EQ(entry["type"].asString(), "bool");
                    EXPECT_EQ(entry["value"].asBool(), value);
                } else if constexpr (std::is_same_v<T, std::int64_t>) {
                    EXPECT_EQ(entry["type"].asString(), "int");
                    EXPECT_EQ(entry["value"].asInt(), value);
                } else if constexpr (std::is_same_v<T, double>) {
                    EXPECT_EQ(entry["type"].asString(), "float");
                    EXPECT_DOUBLE_EQ(entry["value"].asReal(), value);
                } else {
                    EXPECT_EQ(entry["type"].asString(), "string");
                    EXPECT_EQ(entry["value"].asString(), value);
                }
            },
            want);
    }
    // The reminder notification's time is the main scene's own; it lies ahead.
    EXPECT_EQ(store[SaveKeys::reminderScheduled().key()]["type"].asString(), "int");
    EXPECT_GT(store[SaveKeys::reminderScheduled().key()]["value"].asInt(), kClockStart.seconds());
    std::set<std::string> unexpected;
    for (const auto& [key, entry] : store.asDictionary())
        if (!expected.count(key) && key != SaveKeys::reminderScheduled().key()) unexpected.insert(key);
    EXPECT_TRUE(unexpected.empty()) << "keys nobody should have written, first: " << *unexpected.begin();
}

}  // namespace
}  // namespace play_test
