// The late part of the screenshot tour, which a first run would need hours of
// play to reach: the question at form 9 and the endings with their pictures.
// Each leg starts the built game on a saved state written here (a bar one
// food short of full), feeds that food and takes its shots at moments worked
// out from the content: the scroll lasts as long as the narration's text is
// tall, measured here with the game's own font. Every shot has a tree dump
// taken with it, and the test checks from the dump that the shot shows the
// screen it is named after. Pictures and scripts land in <build>/tour-story/.
#include "shell/GameApp.h"
#include "dialogs/NarrationLayer.h"
#include "shell/GameApp.h"

#include "support/GameRunner.h"
#include "support/PngSize.h"
#include "support/ScratchFiles.h"
#include "support/TreeDump.h"
#include "save/SaveKeys.h"

#include "engine/content/PropertyList.h"
#include "engine/platform/Runtime.h"
#include "engine/scene/Label.h"
#include "engine/storage/KeyValueStore.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// 2026-12-23 00:45:56 UTC, the main tour's clock.
constexpr engine::UnixTime kClock{1'797'986'756};
// From the food's tap: "ENDPREY" 0.5 s later, the walk on the next frame, 2.5 s of walking.
constexpr double kWalkEndsAfterTap = 0.5 + 1.0 / 60 + 2.5 + 1.0 / 60;

fs::path outputFolder() { return fs::path(POMEREL_EXECUTABLE).parent_path() / "tour-story"; }

engine::Value builtList(const std::string& name) {
    auto list = engine::readPropertyListFile(fs::path(POMEREL_RESOURCES) / "Lists" / name);
    return list ? *list : engine::Value();
}

// How long narration `name` scrolls: its text wrapped as the narration layer
// wraps it, measured with the built font.
double scrollSecondsOf(const std::string& name) {
    engine::RuntimeOptions options;
    options.app = GameApp::settings();  // the game's line breaking and spacing
    options.headless = true;
    options.resources = POMEREL_RESOURCES;
    options.dataDir = std::nullopt;
    options.mute = true;
    std::string error;
    auto runtime = engine::Runtime::create(options, &error);
    if (!runtime) {
        ADD_FAILURE() << error;
        return 0;
    }
    engine::Label label("", "fonts/arial.ttf", 30, {NarrationLayer::kTextWidth, 0}, engine::HAlign::left,
                        engine::VAlign::top);
    label.setText(builtList("Narrations.plist")[name]["Text"].asString());
    return (label.contentSize().height + 960) / NarrationLayer::kScrollPointsPerSecond;
}

// A saved state one food short of filling form `form`'s bar, every form up
// to `reachedUpTo` reached and its story already shown, and the endings of
// the final forms in `endingsSeen` seen.
void writeStore(const fs::path& dataDir, int form, int reachedUpTo, const std::vector<int>& endingsSeen) {
    fs::remove_all(dataDir);
    fs::create_directories(dataDir);
    auto store =
        engine::KeyValueStore::open(dataDir / "pomerel.db", kClock.seconds(), GameApp::settings().storeApplicationId);
    const int goal = static_cast<int>(builtList("Storys.plist")[std::to_string(form)]["Exp"].asInt());
    store->setBool(SaveKeys::firstRunDone().key(), true);
    store->setFloat(SaveKeys::unusedNumber().key(), 1.0f);
    store->setInt(SaveKeys::form().key(), form);
    store->setFloat(SaveKeys::experience().key(), static_cast<float>(goal - 1));
    for (int n = 1; n <= 12; ++n) {
        store->setBool(SaveKeys::formReached(n).key(), n <= reachedUpTo || n == form);
        store->setBool(SaveKeys::storyShown(n).key(), n <= reachedUpTo || n == form);
    }
    // A final form whose ending was seen was reached.
    for (int n : endingsSeen) {
        store->setBool(SaveKeys::endingSeen(n).key(), true);
        store->setBool(SaveKeys::formReached(n).key(), true);
    }
    store->flush();
}

// A script keeping count of its own seconds, so shots land at set moments.
class TourScript {
public:
    void at(double seconds, const std::string& command) {
        if (seconds > now_) {
            char line[48];
            std::snprintf(line, sizeof line, "wait %.3f", seconds - now_);
            text_ += line + std::string("\n");
            now_ = seconds;
        }
        text_ += command + "\n";
    }
    // A shot and the tree dump that checks it.
    void shot(double seconds, const std::string& name) {
        at(seconds, "shot " + name + ".png");
        at(seconds, "tree " + name + ".json");
        shots_.push_back(name);
    }
    double now() const { return now_; }
    const std::string& text() const { return text_; }
    const std::vector<std::string>& shots() const { return shots_; }

private:
    double now_ = 0;
    std::string text_;
    std::vector<std::string> shots_;
};

// The title, the fade into the main scene, and the one food that fills the
// bar; returns when the walk to the centre has ended.
double startAndFeed(TourScript& script) {
    script.at(3.2, "tap 320 480");
    script.at(6.0, "tap-node FoodLayer/Sprite");
    return 6.0 + kWalkEndsAfterTap;
}

// Runs `script` on the saved state in `leg`'s folder; the game's exit code.
int play(const std::string& leg, const TourScript& script) {
    const fs::path folder = outputFolder();
    const fs::path file = folder / (leg + ".txt");
    std::ofstream(file, std::ios::binary) << script.text() << "quit\n";
    testsupport::RunOptions options;
    options.folder = folder;
    options.output = testsupport::GameOutput::Dropped;
    options.errorFile = folder / (leg + ".stderr.txt");
    const testsupport::RunResult run = testsupport::runPomerel(
        {"--headless", "--script", file.string(), "--data-dir", (folder / (leg + "_data")).string(), "--clock",
         std::to_string(kClock.seconds()), "--seed", "7", "--resources", POMEREL_RESOURCES},
        options);
    if (run.exitCode != 0) ADD_FAILURE() << leg << ": " << run.err;
    return run.exitCode;
}

const engine::Value* findVisible(const engine::Value& node, const std::function<bool(const engine::Value&)>& match) {
    return testsupport::findOnScreen(node, match);
}
// The first node of `className` on screen in a whole tree dump.
const engine::Value* findVisibleInTree(const engine::Value& tree, const std::string& className) {
    for (const engine::Value& scene : tree["scenes"].asArray())
        if (const engine::Value* found =
                findVisible(scene, [&](const engine::Value& n) { return n["class"].asString() == className; }))
            return found;
    return nullptr;
}

engine::Value readTree(const std::string& shot) { return testsupport::readJsonFile(outputFolder() / (shot + ".json")); }

void expectWholeShots(const TourScript& script) {
    for (const std::string& name : script.shots()) {
        const testsupport::PngSize size = testsupport::pngSize(outputFolder() / (name + ".png"));
        EXPECT_EQ(size.width, 640u) << name;
        EXPECT_EQ(size.height, 960u) << name;
    }
}

// The narration on show in `shot`: its text, and its picture with opacity.
struct NarrationShown {
    std::string text;
    std::string picture;
    long pictureOpacity = -1;
};
NarrationShown narrationIn(const std::string& shot) {
    NarrationShown shown;
    const engine::Value tree = readTree(shot);
    const engine::Value* layer = findVisibleInTree(tree, "NarrationLayer");
    if (!layer) return shown;
    for (const engine::Value& child : (*layer)["children"].asArray()) {
        if (child["class"].asString() == "Label") shown.text = child["text"].asString();
        if (child["class"].asString() == "Sprite") {
            shown.picture = child["image"].asString();
            shown.pictureOpacity = static_cast<long>(child["opacity"].asInt());
        }
    }
    return shown;
}

class StoryTour : public ::testing::Test {
protected:
    // The legs may run at once in separate processes: each replaces only
    // its own files, and a failed run fails before its dumps are read.
    static void SetUpTestSuite() { fs::create_directories(outputFolder()); }
};

TEST_F(StoryTour, TheQuestionAtFormNineItsIntroAndItsAnswers) {
    // Form 11's ending was seen in an earlier play: its answer bears a stamp.
    writeStore(outputFolder() / "question_data", 9, 9, {11});
    TourScript script;
    const double open = startAndFeed(script) + 0.5;
    script.shot(open, "01_question_intro");
    const int pages = static_cast<int>(builtList("Selects.plist")["9"]["Texts"].asArray().size());
    ASSERT_GE(pages, 1);
    for (int page = 0; page < pages; ++page) script.at(open + 0.5 + page * 0.5, "tap-node SelectLayer/#2");
    script.shot(script.now() + 0.5, "02_question");
    script.at(script.now() + 0.2, "tap-node SelectLayer/#1012");
    script.shot(script.now() + 9.0, "03_final_form_card");
    ASSERT_EQ(play("question", script), 0);
    expectWholeShots(script);

    const engine::Value intro = readTree("01_question_intro");
    const engine::Value* select = findVisibleInTree(intro, "SelectLayer");
    ASSERT_NE(select, nullptr) << "01_question_intro shows the question dialog";
    const std::string firstPage = builtList("Selects.plist")["9"]["Texts"].at(0).asString();
    EXPECT_NE(findVisible(*select, [&](const engine::Value& n) { return n["text"].asString() == firstPage; }),
              nullptr)
        << "01_question_intro shows the first intro page";

    const engine::Value question = readTree("02_question");
    select = findVisibleInTree(question, "SelectLayer");
    ASSERT_NE(select, nullptr);
    const engine::Value answers = builtList("Questions.plist")["9"]["Answers"];
    for (const auto& [key, answer] : answers.asDictionary()) {
        const std::string caption = answer["Answer"].asString();
        EXPECT_NE(findVisible(*select, [&](const engine::Value& n) { return n["text"].asString() == caption; }),
                  nullptr)
            << "02_question shows the answer " << caption;
        const int tag = 1000 + static_cast<int>(answer["Story"].asInt());
        EXPECT_NE(findVisible(*select, [&](const engine::Value& n) { return n["tag"].asInt() == tag; }), nullptr)
            << "02_question offers the button " << tag;
    }
    const int stamps[] = {5000, 5001, 5002};
    for (int stamp : stamps) {
        const bool shown =
            findVisible(*select, [&](const engine::Value& n) { return n["tag"].asInt() == stamp; }) != nullptr;
        EXPECT_EQ(shown, stamp == 5001) << "02_question stamps only the answer of form 11";
    }
    EXPECT_EQ(findVisibleInTree(readTree("03_final_form_card"), "SelectLayer"), nullptr);
    EXPECT_NE(findVisibleInTree(readTree("03_final_form_card"), "EvolutionLayer"), nullptr)
        << "03_final_form_card shows the evolution into the chosen form";
}

TEST_F(StoryTour, TheLastEndingItsPicturesAndTheGrandEnding) {
    // Every form reached but the last: its ending completes them and the
    // grand ending follows.
    writeStore(outputFolder() / "ending_data", 12, 11, {10, 11});
    const double scroll = scrollSecondsOf("12");
    const double grandScroll = scrollSecondsOf("Ending");
    ASSERT_GT(scroll, 32);
    ASSERT_GT(grandScroll, 32);
    TourScript script;
    const double start = startAndFeed(script);
    // The ending's picture: dimmed under the text, then alone at full strength.
    script.shot(start + 12, "04_ending_text");
    script.shot(start + 3 + scroll + 3 + 2, "05_ending_picture");
    // 5 s of black, then the grand ending's two pictures.
    const double grand = start + 14 + scroll + 5;
    script.shot(grand - 2.5, "06_black_between");
    script.shot(grand + 3 + grandScroll + 3 + 2, "07_grand_ending_picture");
    script.shot(grand + 11 + grandScroll + 1 + 2.5, "08_grand_ending_last_picture");
    // 5 s of black after it, then form 1 and its story again.
    script.shot(grand + 19 + grandScroll + 5 + 3, "09_form_one_again");
    ASSERT_EQ(play("ending", script), 0);
    expectWholeShots(script);

    const std::string text12 = builtList("Narrations.plist")["12"]["Text"].asString();
    const std::string textEnding = builtList("Narrations.plist")["Ending"]["Text"].asString();
    struct Expected {
        const char* shot;
        std::string text;
        const char* picture;
        long opacity;
    };
    const Expected expected[] = {
        {"04_ending_text", text12, "Images/ending_scene/bg_end03.png", 60},
        {"05_ending_picture", text12, "Images/ending_scene/bg_end03.png", 255},
        {"07_grand_ending_picture", textEnding, "Images/ending_scene/bg_end04.png", 255},
        {"08_grand_ending_last_picture", textEnding, "Images/ending_scene/bg_end04_2.png", 255},
    };
    for (const Expected& row : expected) {
        const NarrationShown shown = narrationIn(row.shot);
        EXPECT_EQ(shown.text, row.text) << row.shot;
        EXPECT_EQ(shown.picture, row.picture) << row.shot;
        EXPECT_EQ(shown.pictureOpacity, row.opacity) << row.shot;
    }
    const engine::Value between = readTree("06_black_between");
    EXPECT_EQ(findVisibleInTree(between, "NarrationLayer"), nullptr) << "06_black_between: no narration";
    EXPECT_NE(findVisibleInTree(between, "EndingLayer"), nullptr) << "06_black_between: the black layer";

    const engine::Value again = readTree("09_form_one_again");
    EXPECT_EQ(findVisibleInTree(again, "EndingLayer"), nullptr);
    EXPECT_NE(findVisibleInTree(again, "StoryLayer"), nullptr) << "09_form_one_again: form 1's story again";
}

}  // namespace
