// The lists tell a whole story: every form has a name, a profile and several
// pages, the question at form 9 leads to each of the three final forms, every
// narration has its text and music, and no text the player meets is empty.
#include "ListSupport.h"

#include <set>
#include <string>

namespace {

bool isFilledString(const engine::Value& value) { return value.isString() && !value.asString().empty(); }

TEST(StoryContent, EveryFormHasANameAProfileAndSeveralPages) {
    std::set<std::string> names;
    for (const auto& form : lists::formKeys()) {
        const auto& story = lists::entry("Storys.plist", form);
        EXPECT_TRUE(isFilledString(story["Title"])) << "form " << form << " has no name";
        EXPECT_TRUE(isFilledString(story["Text"])) << "form " << form << " has no book profile";
        names.insert(story["Title"].asString());

        const auto& news = lists::entry("News.plist", form);
        EXPECT_TRUE(isFilledString(news["Title"])) << "form " << form << " has no news headline";
        const auto& pages = news["Texts"].asArray();
        EXPECT_GE(pages.size(), 2u) << "form " << form << " needs a story of several pages";
        for (std::size_t page = 0; page < pages.size(); ++page) {
            EXPECT_TRUE(isFilledString(pages[page])) << "form " << form << " page " << page << " is empty";
        }
    }
    EXPECT_EQ(names.size(), 12u) << "each form is its own being, with its own name";
}

TEST(StoryContent, TheQuestionAtFormNineLeadsToEachFinalForm) {
    const auto& intro = lists::entry("Selects.plist", "9/Texts").asArray();
    ASSERT_FALSE(intro.empty()) << "the question needs at least one intro page";
    for (const auto& page : intro) EXPECT_TRUE(isFilledString(page));
    EXPECT_TRUE(isFilledString(lists::entry("Questions.plist", "9/Question")));

    // An answer of 99 opens the sub-question held by answer "2"; its answers
    // name forms as well.
    std::set<std::int64_t> reachable;
    for (const auto& [key, answer] : lists::entry("Questions.plist", "9/Answers").asDictionary()) {
        EXPECT_TRUE(isFilledString(answer["Answer"])) << "answer " << key << " has no caption";
        if (answer["Story"].asInt() != 99) {
            reachable.insert(answer["Story"].asInt());
            continue;
        }
        EXPECT_EQ(key, "2") << "only answer \"2\" may open the sub-question";
        EXPECT_TRUE(isFilledString(answer["Question"])) << "the sub-question has no text";
        for (const auto& [subKey, subAnswer] : answer["Answers"].asDictionary()) {
            EXPECT_TRUE(isFilledString(subAnswer["Answer"])) << "sub-answer " << subKey << " has no caption";
            reachable.insert(subAnswer["Story"].asInt());
        }
    }
    EXPECT_EQ(reachable, (std::set<std::int64_t>{10, 11, 12}));
}

TEST(StoryContent, EveryNarrationHasItsTextAndItsOwnMusic) {
    for (const char* name : {"Opening", "10", "11", "12", "Ending"}) {
        const auto& narration = lists::entry("Narrations.plist", name);
        EXPECT_TRUE(isFilledString(narration["Text"])) << "narration " << name << " has no text";
        EXPECT_TRUE(isFilledString(narration["Bgm"])) << "narration " << name << " has no music";
    }
}

TEST(StoryContent, NoWordThePlayerMeetsIsEmpty) {
    for (const char* key : {"Diary", "Evolution", "Twitter", "Line", "Share", "ShareButtom", "review", "review_btn",
                            "review_btn2", "Ad", "Push1"}) {
        EXPECT_TRUE(isFilledString(lists::entry("Words.plist", key))) << "word \"" << key << "\"";
    }
    const auto& reminders = lists::entry("Words.plist", "Push3s").asArray();
    ASSERT_FALSE(reminders.empty()) << "the come-back reminder draws one of \"Push3s\"";
    for (const auto& reminder : reminders) EXPECT_TRUE(isFilledString(reminder));
}

TEST(StoryContent, TheShareTextsLeaveTheLineBreakToTheGame) {
    // The game appends one line break to the Twitter text itself.
    const auto twitter = lists::entry("Words.plist", "Twitter").asString();
    ASSERT_FALSE(twitter.empty());
    EXPECT_NE(twitter.back(), '\n');
}

}  // namespace
