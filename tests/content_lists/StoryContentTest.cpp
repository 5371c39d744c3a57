// The lists of every language tell a whole story: every form has a name, a
// profile and several pages, the question at form 9 leads to each of the
// three final forms, every narration has its text and music, and no text the
// player meets is empty.
#include "ListSupport.h"

#include <set>
#include <string>

namespace {

// The type is tested first, so a value of another type gives false without asString() being called
// on it.
bool isFilledString(const engine::Value& value) { return value.isString() && !value.asString().empty(); }

// The parameter is one language, so each TEST_P below runs once per language and reads only that
// language's lists through list() and entry().
class StoryContent : public ::testing::TestWithParam<lists::Language> {
protected:
    std::string list(const std::string& file) const { return lists::in(GetParam(), file); }
    const engine::Value& entry(const std::string& file, std::string_view path) const {
        return lists::entry(list(file), path);
    }
    // Names the language in failure messages ("[en] ").
    std::string where() const { return "[" + GetParam().code + "] "; }
};

// A language added to languages() gets all the tests below without further changes here.
INSTANTIATE_TEST_SUITE_P(Languages, StoryContent, ::testing::ValuesIn(testsupport::languages()),
                         testsupport::LanguageName());

TEST_P(StoryContent, EveryFormHasANameAProfileAndSeveralPages) {
    std::set<std::string> names;
    for (const auto& form : lists::formKeys()) {
        const auto& story = entry("Storys.plist", form);
        EXPECT_TRUE(isFilledString(story["Title"])) << where() << "form " << form << " has no name";
        EXPECT_TRUE(isFilledString(story["Text"])) << where() << "form " << form << " has no book profile";
        // The set drops duplicates, which is what the size check after the loop relies on: two
        // forms sharing a title leave 11 names instead of 12.
        names.insert(story["Title"].asString());

        const auto& news = entry("News.plist", form);
        EXPECT_TRUE(isFilledString(news["Title"])) << where() << "form " << form << " has no news headline";
        const auto& pages = news["Texts"].asArray();
        // A short story doesn't end the test, so the pages it does have are still checked, as are
        // the forms after it.
        EXPECT_GE(pages.size(), 2u) << where() << "form " << form << " needs a story of several pages";
        for (std::size_t page = 0; page < pages.size(); ++page) {
            EXPECT_TRUE(isFilledString(pages[page])) << where() << "form " << form << " page " << page << " is empty";
        }
    }
    // The 12 is written out rather than taken from formKeys(), so a change in the number of forms
    // has to be made here too.
    EXPECT_EQ(names.size(), 12u) << where() << "each form is its own being, with its own name";
}

TEST_P(StoryContent, TheQuestionAtFormNineLeadsToEachFinalForm) {
    const auto& intro = entry("Selects.plist", "9/Texts").asArray();
    // With no pages the loop below would pass without checking anything, so an empty list ends the
    // test here.
    ASSERT_FALSE(intro.empty()) << where() << "the question needs at least one intro page";
    for (const auto& page : intro) EXPECT_TRUE(isFilledString(page));
    EXPECT_TRUE(isFilledString(entry("Questions.plist", "9/Question")));

    // An answer of 99 opens the sub-question held by answer "2"; its answers
    // name forms as well.
    std::set<std::int64_t> reachable;
    for (const auto& [key, answer] : entry("Questions.plist", "9/Answers").asDictionary()) {
        EXPECT_TRUE(isFilledString(answer["Answer"])) << where() << "answer " << key << " has no caption";
        // 99 stays out of the set because it marks the sub-question and is no form.
        if (answer["Story"].asInt() != 99) {
            reachable.insert(answer["Story"].asInt());
            continue;
        }
        // A wrong key is reported without stopping, so the sub-answers still count towards the
        // forms reached.
        EXPECT_EQ(key, "2") << where() << "only answer \"2\" may open the sub-question";
        EXPECT_TRUE(isFilledString(answer["Question"])) << where() << "the sub-question has no text";
        for (const auto& [subKey, subAnswer] : answer["Answers"].asDictionary()) {
            EXPECT_TRUE(isFilledString(subAnswer["Answer"])) << where() << "sub-answer " << subKey << " has no caption";
            // No second level is followed: a 99 here would land in the set and fail the comparison
            // below.
            reachable.insert(subAnswer["Story"].asInt());
        }
    }
    // Equality fails on a form too many as well as on one missing. Answers 10 and 99 with
    // sub-answers 11 and 12 give {10, 11, 12}; two answers may lead to the same form.
    EXPECT_EQ(reachable, (std::set<std::int64_t>{10, 11, 12}));
}

TEST_P(StoryContent, EveryNarrationHasItsTextAndItsOwnMusic) {
    for (const char* name : {"Opening", "10", "11", "12", "Ending"}) {
        const auto& narration = entry("Narrations.plist", name);
        EXPECT_TRUE(isFilledString(narration["Text"])) << where() << "narration " << name << " has no text";
        // ReferencedFilesTest passes over an empty music name, so a narration without music is
        // caught only here.
        EXPECT_TRUE(isFilledString(narration["Bgm"])) << where() << "narration " << name << " has no music";
    }
}

TEST_P(StoryContent, NoWordThePlayerMeetsIsEmpty) {
    for (const auto& key : lists::wordKeys()) {
        EXPECT_TRUE(isFilledString(entry("Words.plist", key))) << where() << "word \"" << key << "\"";
    }
    const auto& reminders = entry("Words.plist", "Push3s").asArray();
    // Ends the test for this language before the tips are looked at.
    ASSERT_FALSE(reminders.empty()) << where() << "the come-back reminder draws one of \"Push3s\"";
    for (const auto& reminder : reminders) EXPECT_TRUE(isFilledString(reminder)) << where() << "a reminder is empty";
    const auto& tips = entry("Words.plist", "AdTips").asArray();
    ASSERT_FALSE(tips.empty()) << where() << "the tip card shows \"AdTips\" in turn";
    for (const auto& tip : tips) EXPECT_TRUE(isFilledString(tip)) << where() << "a tip is empty";
}

TEST_P(StoryContent, TheShareTextsLeaveTheLineBreakToTheGame) {
    // The game appends one line break to the Twitter text itself.
    const auto twitter = entry("Words.plist", "Twitter").asString();
    // Has to stop the test, since back() on an empty string is undefined.
    ASSERT_FALSE(twitter.empty());
    // Only the last character is tested; line breaks inside the text are allowed.
    EXPECT_NE(twitter.back(), '\n');
}

}  // namespace
