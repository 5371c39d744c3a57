// The title scene as a player meets it, through the built game: the first
// start's saved state, the three quiet seconds, one change to the main scene
// however quickly the player taps, and what the title shows.
#include "TitleRun.h"
#include "save/SaveKeys.h"

#include <gtest/gtest.h>

#include <map>

namespace titlerun {
namespace {

// One expected store entry. A non-null `text`, even an empty one, makes the comparison a string
// one; otherwise `value` is compared.
struct Key {
    const char* type;
    double value;          // bools as 0/1
    const char* text = nullptr;  // strings
};

// The list gives 17 keys and the loops add 30, so a fresh store must hold 47. A key the game
// starts saving on first run has to be added here too.
std::map<std::string, Key> firstRunTable() {
    std::map<std::string, Key> table = {
        {"N789", {"bool", 1}}, {"NHJK", {"bool", 0}}, {"P89W", {"bool", 0}},     {"OSFX", {"bool", 0}},
        {"SK6I", {"int", 0}},  {"SVV6I", {"string", 0, ""}}, {"NNNA", {"int", 0}}, {"O7ES", {"int", 1}},
        {"OTYR_1", {"bool", 1}}, {"O67X", {"int", 0}}, {"OUIK", {"float", 0}},   {"OEDS", {"bool", 0}},
        {"OXAS", {"int", 0}},  {"OXXX", {"bool", 0}}, {"PNMB", {"float", 1}},    {"QA2W", {"int", 0}},
        {"RTYI", {"int", 0}},
    };
    // Numbering starts at 1 here, but at 0 in the next two loops.
    for (int n = 1; n <= 12; ++n) table["OR12_" + std::to_string(n)] = {"bool", 0};
    for (int i = 0; i < 3; ++i) table["QXCF" + std::to_string(i)] = {"int", 0};
    for (int i = 0; i < 6; ++i) {
        table["R8YU_" + std::to_string(i)] = {"int", 0};
        table["S34K" + std::to_string(i)] = {"int", 0};
    }
    for (int n = 10; n <= 12; ++n) table["OEASR_" + std::to_string(n)] = {"bool", 0};
    return table;
}

// Folds bools into 0 and 1 so one numeric comparison serves bool, int and float entries. The type
// name is checked separately, so a bool saved as an int still fails.
double numberOf(const engine::Value& value) {
    if (value.isBool()) return value.asBool() ? 1 : 0;
    return value.asReal();
}

// The game has been started once and left at the title.
void startedBefore(TitleRun& run) { ASSERT_EQ(run.play("wait 0.1\nquit\n"), 0) << run.errors(); }

TEST(HeadlessTitle, FreshDataFolderGetsExactlyTheFirstRunKeys) {
    TitleRun run;
    // No startedBefore() here: the game must meet a data folder it has never written to.
    ASSERT_EQ(run.play("wait 0.5\nstore store.json\n"), 0) << run.errors();
    const engine::Value store = run.json("store.json");
    const auto expected = firstRunTable();
    for (const auto& [key, want] : expected) {
        const engine::Value& entry = store[key];
        ASSERT_TRUE(entry.isDictionary()) << key << " is missing";
        EXPECT_EQ(entry["type"].asString(), want.type) << key;
        if (want.text) {
            EXPECT_EQ(entry["value"].asString(), want.text) << key;
        } else {
            EXPECT_DOUBLE_EQ(numberOf(entry["value"]), want.value) << key;
        }
    }
    // The loop above finds missing or wrong keys; this one goes the other way and names each extra
    // key.
    for (const auto& [key, entry] : store.asDictionary()) {
        EXPECT_TRUE(expected.count(key)) << key << " is not a first-run key";
    }
    EXPECT_EQ(store.asDictionary().size(), expected.size());
}

TEST(HeadlessTitle, TouchesInTheFirstThreeSecondsDoNothing) {
    TitleRun run;
    startedBefore(run);
    // The taps fall at 0, 1 and 2.5 s and the dumps at 2.8 s, still inside the three seconds.
    ASSERT_EQ(run.play("tap 320 480\nwait 1\ntap 320 480\nwait 1.5\ntap 100 800\nwait 0.3\ntree tree.json\n"
                       "store store.json\n"),
              0)
        << run.errors();
    const engine::Value tree = run.json("tree.json");
    EXPECT_EQ(tree["scenes"].asArray().size(), 1u);
    EXPECT_EQ(nodesOfClass(tree, "TitleScene").size(), 1u);
    EXPECT_TRUE(nodesOfClass(tree, "GameScene").empty());
    // Without this flag the loop would pass when the sign is absent from the tree altogether.
    bool signSeen = false;
    for (const engine::Value* sprite : nodesOfClass(tree, "Sprite")) {
        if ((*sprite)["image"].asString() != "touchstart.png") continue;
        signSeen = true;
        EXPECT_FALSE((*sprite)["visible"].asBool()) << "the start sign waits for three seconds";
    }
    EXPECT_TRUE(signSeen);
    EXPECT_EQ(run.json("store.json")[SaveKeys::mainSceneCount().key()]["value"].asInt(), 0)
        << "the main scene was never made";
}

// Whether the start sign is shown in a tree dump.
bool signShown(const engine::Value& tree) {
    // The first matching sprite decides. A missing sign is recorded as a failure, so a caller
    // expecting false cannot pass by accident.
    for (const engine::Value* sprite : nodesOfClass(tree, "Sprite")) {
        if ((*sprite)["image"].asString() == "touchstart.png") return (*sprite)["visible"].asBool();
    }
    ADD_FAILURE() << "no start sign in the tree";
    return false;
}

TEST(HeadlessTitle, TheWaitResumesWhereItStoppedAfterTheBackground) {
    TitleRun run;
    startedBefore(run);
    // The dumps come at 2 + 0.9 = 2.9 s and 3.1 s of foreground time, either side of the three
    // seconds. Were the 5 s in the background counted, the first would come at 7.9 s and show the
    // sign.
    ASSERT_EQ(run.play("wait 2\nbackground\nwait 5\nforeground\nwait 0.9\ntree before.json\nwait 0.2\n"
                       "tree after.json\n"),
              0)
        << run.errors();
    EXPECT_FALSE(signShown(run.json("before.json"))) << "the background does not count towards the three seconds";
    EXPECT_TRUE(signShown(run.json("after.json")));
}

TEST(HeadlessTitle, SecondStartReplacesTheTitleOnceEvenWithTwoQuickTaps) {
    TitleRun run;
    startedBefore(run);
    // Two taps at 3.2 s with no wait between them, a third at 3.3 s during the change, and the
    // dumps at 4.8 s, once it is over.
    ASSERT_EQ(run.play("wait 3.2\ntap 320 480\ntap 320 480\nwait 0.1\ntap 320 480\nwait 1.5\ntree tree.json\n"
                       "store store.json\n"),
              0)
        << run.errors();
    const engine::Value tree = run.json("tree.json");
    ASSERT_EQ(tree["scenes"].asArray().size(), 1u);
    EXPECT_EQ(nodesOfClass(tree, "GameScene").size(), 1u);
    EXPECT_TRUE(nodesOfClass(tree, "TitleScene").empty());
    EXPECT_TRUE(nodesOfClass(tree, "NarrationLayer").size() == 1u) << "only the main scene's own narration";
    // The count is saved in the data folder, so it would also show a main scene made twice and
    // replaced, which the tree cannot.
    EXPECT_EQ(run.json("store.json")[SaveKeys::mainSceneCount().key()]["value"].asInt(), 1)
        << "the main scene was made once";
}

// Leaving out startedBefore() is what brings up the opening. Taps at 3.2 and 3.3 s, the narration
// skipped at 4.5 s, help pages turned at 5.1, 5.7 and 6.3 s, help closed at 6.9 s, dumps at 8.9 s.
TEST(HeadlessTitle, FirstStartReachesTheMainSceneThroughTheOpening) {
    TitleRun run;
    // The second tap reaches nothing; the opening is skipped, the help pages
    // are leafed through to the last, whose close leads on.
    ASSERT_EQ(run.play("wait 3.2\ntap 320 480\nwait 0.1\ntap 320 480\nwait 1.2\ntap-node NarrationLayer/#3\n"
                       "wait 0.6\ntap-node HelpLayer/#1\nwait 0.6\ntap-node HelpLayer/#1\nwait 0.6\n"
                       "tap-node HelpLayer/#1\nwait 0.6\ntap-node HelpLayer/#2\nwait 2\ntree tree.json\n"
                       "store store.json\n"),
              0)
        << run.errors();
    const engine::Value tree = run.json("tree.json");
    ASSERT_EQ(tree["scenes"].asArray().size(), 1u);
    EXPECT_EQ(nodesOfClass(tree, "GameScene").size(), 1u);
    EXPECT_EQ(run.json("store.json")[SaveKeys::mainSceneCount().key()]["value"].asInt(), 1);
}

}  // namespace
}  // namespace titlerun

namespace titlerun {
namespace {

TEST(HeadlessTitle, HostCallbacksReachTheGame) {
    TitleRun run;
    // Order matters: both dumps must be written before app-finished ends the game, and the last
    // store command stands after it only to show that the script goes no further. The exit code
    // must still be 0.
    ASSERT_EQ(run.play("wait 0.5\nhost share-finished\nstore store.json\nhost host.json\nhost app-finished\n"
                       "store late.json\n"),
              0)
        << run.errors();
    EXPECT_TRUE(run.json("store.json")[SaveKeys::bonusEarned().key()]["value"].asBool())
        << "a finished share earns the bonus stage";

    // The calls are listed in the order they were made, so the indices also check that adInit
    // comes before the banner.
    const engine::Value calls = run.json("host.json");
    ASSERT_FALSE(calls.asArray().empty());
    EXPECT_EQ(calls.at(0)["call"].asString(), "adInit");
    EXPECT_EQ(calls.at(1)["call"].asString(), "AdStirPlugin.createBanner");

    EXPECT_FALSE(std::filesystem::exists(run.file("late.json"))) << "the game ended at the host's request";
}

}  // namespace
}  // namespace titlerun
