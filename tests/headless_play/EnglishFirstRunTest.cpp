// A first run in English as a player meets it: the title, the opening
// narration scrolling in English, the help pages, the main scene with form
// 1's story, and the share dialog whose LINE and Twitter texts reach the host
// in English with the hashtag as it is. No dump holds a Japanese text and
// stderr has no missing-content line.
#include "PlayRun.h"
#include "WholeGameScript.h"

#include "support/JapaneseText.h"
#include "support/PlayScript.h"
#include "support/TreeDump.h"

#include "engine/content/PropertyList.h"

#include <gtest/gtest.h>

namespace play_test {
namespace {

// An English list as built.
engine::Value englishList(const std::string& list) {
    auto root = engine::readPropertyListFile(std::filesystem::path(POMEREL_RESOURCES) / "Lists/en" / list);
    return root ? std::move(*root) : engine::Value();
}

std::string script() {
    play_script::ScriptWriter script(kClockStart);
    script.wait(3.2);
    script.command("tree title.json");
    script.tap(320, 480);
    script.wait(4);
    script.command("tree opening.json");
    script.tapNodeIfAny("NarrationLayer/#3");
    script.wait(0.6);
    script.command("tree help.json");
    for (int page = 0; page < 5; ++page) {
        script.tapNodeIfAny("HelpLayer/#1");
        script.wait(0.6);
    }
    script.tapNodeIfAny("HelpLayer/#2");
    script.wait(2.0);
    script.command("tree story.json");
    play_script::readStory(script, 4);
    whole_game::openShareDialog(script);
    script.command("tree share.json");
    script.tapNode("ShareLayer/#2");
    script.tapNode("ShareLayer/#1");
    script.command("host host.json");
    script.command("quit");
    return script.text();
}

TEST(EnglishFirstRunTest, TheOpeningHelpStoryAndShareSpeakEnglish) {
    PlayRun run("english_first_run");
    ASSERT_EQ(run.play(script(), {"--lang", "en"}), 0) << run.errors();
    for (const char* word : {"missing", "has no", "could not"})
        EXPECT_EQ(run.errors().find(word), std::string::npos) << run.errors();

    for (const char* dump : {"title.json", "opening.json", "help.json", "story.json", "share.json"}) {
        for (const testsupport::NodeText& shown : testsupport::everyText(run.json(dump))) {
            EXPECT_EQ(testsupport::firstJapanese(shown.text), "") << dump << " " << shown.where << ": " << shown.text;
        }
    }
    const engine::Value opening = run.json("opening.json");
    ASSERT_TRUE(shownInTree(opening, "NarrationLayer"));
    const std::string openingText = englishList("Narrations.plist")["Opening"]["Text"].asString();
    ASSERT_FALSE(openingText.empty());
    EXPECT_TRUE(testsupport::showsText(testsupport::topScene(opening), openingText)) << "the English opening scrolls";
    EXPECT_TRUE(shownInTree(run.json("help.json"), "HelpLayer"));
    const std::string firstPage = englishList("News.plist")["1"]["Texts"].at(0).asString();
    ASSERT_FALSE(firstPage.empty());
    EXPECT_TRUE(testsupport::showsText(testsupport::topScene(run.json("story.json")), firstPage))
        << "form 1's story in English";
    ASSERT_TRUE(shownInTree(run.json("share.json"), "ShareLayer"));

    const engine::Value calls = run.json("host.json");
    std::string twitter, line;
    for (const engine::Value& call : calls.asArray()) {
        if (call["call"].asString() == "twitter") twitter = call["args"].at(0).asString();
        if (call["call"].asString() == "line") line = call["args"].at(0).asString();
    }
    const engine::Value words = englishList("Words.plist");
    EXPECT_EQ(twitter, words["Twitter"].asString() + "\n");
    EXPECT_NE(twitter.find("#ポメレル"), std::string::npos) << "the hashtag stays as it is";
    EXPECT_EQ(line, words["Line"].asString());
    EXPECT_EQ(testsupport::firstJapanese(testsupport::withoutHashtags(twitter + line)), "");
}

}  // namespace
}  // namespace play_test
