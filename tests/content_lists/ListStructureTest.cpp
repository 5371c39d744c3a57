// Every built content list parses whole, and every entry the game reads is
// there with the type it is read as: an <integer> where the game reads an
// int, a <real> where it reads a float, and so on.
#include "ListSupport.h"

#include <string>
#include <vector>

namespace {

using lists::Kind;

const std::vector<std::string> kListFiles = {
    "Storys.plist", "Words.plist", "News.plist", "Selects.plist",
    "Questions.plist", "Narrations.plist", "Agreement.plist",
};

TEST(ContentLists, EveryListParsesWithADictionaryAtItsRoot) {
    for (const auto& file : kListFiles) {
        const auto& loaded = lists::load(file);
        EXPECT_TRUE(loaded.problem.empty()) << loaded.problem;
        EXPECT_TRUE(loaded.root.isDictionary()) << file << " has " << lists::kindOf(loaded.root) << " at its root";
    }
}

struct Expected {
    std::string file;
    std::string path;
    Kind kind;
};

// What a form's story entry must hold: its pace, its scene, its picture and
// its book page.
const std::vector<std::pair<std::string, Kind>> kFormEntry = {
    {"Exp", Kind::integer},     {"Small", Kind::real},  {"Big", Kind::real},
    {"Background", Kind::string}, {"Bgm", Kind::string}, {"Se", Kind::string},
    {"Title", Kind::string},    {"Text", Kind::string}, {"Icon", Kind::string},
};

std::vector<Expected> expectedEntries() {
    std::vector<Expected> table;
    for (const auto& form : lists::formKeys()) {
        for (const auto& [key, kind] : kFormEntry) table.push_back({"Storys.plist", form + "/" + key, kind});
        table.push_back({"News.plist", form + "/Title", Kind::string});
        table.push_back({"News.plist", form + "/Texts", Kind::array});
    }
    for (const char* key : {"Background", "Bgm", "Se"}) table.push_back({"Storys.plist", std::string("Bonus/") + key, Kind::string});
    table.push_back({"Storys.plist", "Bonus/Small", Kind::real});

    for (const char* key : {"Diary", "Evolution", "Twitter", "Line", "Share", "ShareButtom", "review", "review_btn",
                            "review_btn2", "Ad", "Push1"}) {
        table.push_back({"Words.plist", key, Kind::string});
    }
    table.push_back({"Words.plist", "Push3s", Kind::array});

    table.push_back({"Selects.plist", "9/Texts", Kind::array});
    table.push_back({"Selects.plist", "9/Icon", Kind::string});
    table.push_back({"Questions.plist", "9/Question", Kind::string});
    table.push_back({"Questions.plist", "9/Answers", Kind::dictionary});

    for (const char* name : {"Opening", "10", "11", "12", "Ending"}) {
        table.push_back({"Narrations.plist", std::string(name) + "/Text", Kind::string});
        table.push_back({"Narrations.plist", std::string(name) + "/Bgm", Kind::string});
    }
    table.push_back({"Agreement.plist", "Texts", Kind::dictionary});
    return table;
}

TEST(ContentLists, EveryEntryTheGameReadsHasItsType) {
    for (const auto& expected : expectedEntries()) {
        const auto& value = lists::entry(expected.file, expected.path);
        EXPECT_TRUE(lists::isKind(value, expected.kind))
            << expected.file << " \"" << expected.path << "\" should be " << lists::kindName(expected.kind) << " but is "
            << lists::kindOf(value);
    }
}

TEST(ContentLists, EveryAnswerHasACaptionAndAFormNumber) {
    const auto& answers = lists::entry("Questions.plist", "9/Answers");
    ASSERT_TRUE(lists::isNumberedOneToN(answers)) << "Questions.plist \"9/Answers\"";
    for (const auto& [key, answer] : answers.asDictionary()) {
        EXPECT_TRUE(answer["Answer"].isString()) << "answer " << key << " \"Answer\" is " << lists::kindOf(answer["Answer"]);
        EXPECT_TRUE(answer["Story"].isInt()) << "answer " << key << " \"Story\" is " << lists::kindOf(answer["Story"]);
    }
}

TEST(ContentLists, TheTermsAreNumberedParagraphsOfText) {
    const auto& paragraphs = lists::entry("Agreement.plist", "Texts");
    ASSERT_TRUE(lists::isNumberedOneToN(paragraphs)) << "Agreement.plist \"Texts\"";
    EXPECT_GE(paragraphs.asDictionary().size(), 3u) << "a preface, the centred heading and at least one article";
    for (const auto& [key, paragraph] : paragraphs.asDictionary()) {
        EXPECT_TRUE(paragraph.isString() && !paragraph.asString().empty()) << "paragraph " << key;
    }
}

}  // namespace
