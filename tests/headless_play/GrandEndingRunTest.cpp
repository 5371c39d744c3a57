// The built game played from a fresh store through three play-throughs,
// answering the question with forms 10, 11 and 12, to the grand ending: by
// taps and clock moves only. After each ending the store shows the ending
// recorded and a new play-through at form 1 with doubled gains; the tree
// dumps taken during the endings show the narrations that played. The
// script stays in the output folder to be watched by hand (see the
// autoplay test for the command line).
#include "EndingRecorded.h"
#include "PlayRun.h"

#include "support/PlayScript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace play_test {
namespace {

constexpr int kFinalForms[] = {10, 11, 12};
// Tree dumps during each ending, in seconds after the final form's last food.
constexpr double kFirstNarrationAt = 20;
constexpr double kPollFrom = 40;
constexpr double kPollEvery = 10;
constexpr double kPollUntil = 250;

std::string treeName(int finalForm, int at) {
    return "ending_" + std::to_string(finalForm) + "_" + std::to_string(at) + ".json";
}

std::vector<int> pollTimes() {
    std::vector<int> times{static_cast<int>(kFirstNarrationAt)};
    for (double at = kPollFrom; at <= kPollUntil; at += kPollEvery) times.push_back(static_cast<int>(at));
    return times;
}

// The text of the visible narration in a tree dump, or "" when none shows.
std::string visibleNarration(const engine::Value& node, bool underNarration = false) {
    if (!node["visible"].asBool()) return "";
    const bool narration = underNarration || node["class"].asString() == "NarrationLayer";
    if (narration && node["class"].asString() == "Label") return node["text"].asString();
    for (const engine::Value& child : node["children"].asArray()) {
        const std::string text = visibleNarration(child, narration);
        if (!text.empty()) return text;
    }
    return "";
}

std::string visibleNarrationIn(const engine::Value& tree) {
    for (const engine::Value& scene : tree["scenes"].asArray()) {
        const std::string text = visibleNarration(scene);
        if (!text.empty()) return text;
    }
    return "";
}

TEST(GrandEndingRunTest, ThreePlayThroughsAnsweringTenElevenAndTwelveReachTheGrandEnding) {
    const play_script::Content content(POMEREL_RESOURCES);
    ASSERT_TRUE(content.loaded()) << "the built lists are needed under " << POMEREL_RESOURCES;
    ASSERT_GE(content.questionPages(), 1);

    PlayRun run("grand_ending");
    play_script::ScriptWriter script(kClockStart);
    play_script::startFirstRun(script);
    play_script::readStory(script, content.pages(1));
    bool doubled = false;
    for (int finalForm : kFinalForms) {
        play_script::playThrough(script, content, finalForm, doubled, [finalForm](auto at) {
            for (int seconds : pollTimes()) at(seconds, "tree " + treeName(finalForm, seconds));
        });
        script.command("store after_" + std::to_string(finalForm) + ".json");
        doubled = true;
    }
    script.command("quit");
    ASSERT_EQ(run.play(script.text()), 0) << run.errors();

    for (int finalForm : kFinalForms) {
        SCOPED_TRACE("after the ending of form " + std::to_string(finalForm));
        expectEndingRecorded(run.json("after_" + std::to_string(finalForm) + ".json"), finalForm);

        // The narrations seen during the ending, in order, without repeats.
        std::vector<std::string> seen;
        for (int seconds : pollTimes()) {
            const std::string text = visibleNarrationIn(run.json(treeName(finalForm, seconds)));
            if (!text.empty() && (seen.empty() || seen.back() != text)) seen.push_back(text);
        }
        std::vector<std::string> expected{content.narrationText(std::to_string(finalForm))};
        if (finalForm == 12) expected.push_back(content.narrationText("Ending"));
        EXPECT_EQ(seen, expected);
    }
}

}  // namespace
}  // namespace play_test
