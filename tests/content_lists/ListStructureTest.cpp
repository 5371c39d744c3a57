// Every built content list of every language parses whole, and every entry
// the game reads is there with the type it is read as: an <integer> where
// the game reads an int, a <real> where it reads a float, and so on.
#include "ListSupport.h"

#include <string>
#include <vector>

namespace {

using lists::Kind;

// The tests run once per language and use bare file names; `list` puts the language's folder in
// front, so the same table of entries serves them all.
class ContentLists : public ::testing::TestWithParam<lists::Language> {
protected:
    std::string list(const std::string& file) const { return lists::in(GetParam(), file); }
    // Takes the bare name, unlike `lists::entry`, which needs the folder already in front.
    const engine::Value& entry(const std::string& file, std::string_view path) const {
        return lists::entry(list(file), path);
    }
};

// Japanese is included here, with an empty folder, although the parity test skips it as the
// reference.
INSTANTIATE_TEST_SUITE_P(Languages, ContentLists, ::testing::ValuesIn(testsupport::languages()),
                         testsupport::LanguageName());

TEST_P(ContentLists, EveryListParsesWithADictionaryAtItsRoot) {
    for (const auto& name : lists::listFiles()) {
        const std::string file = list(name);
        const auto& loaded = lists::load(file);
        // A file that can't be read fails both checks, and as neither stops the test, the
        // remaining lists are still looked at.
        EXPECT_TRUE(loaded.problem.empty()) << loaded.problem;
        EXPECT_TRUE(loaded.root.isDictionary()) << file << " has " << lists::kindOf(loaded.root) << " at its root";
    }
}

// One row of the table: `path` has the "3/Exp" form that `lists::walk` splits at the slashes.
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

// The table is the same for every language, as the folder is added only when a row is looked up.
// The twelve forms alone give 12 * (9 + 2) = 132 rows.
std::vector<Expected> expectedEntries() {
    std::vector<Expected> table;
    for (const auto& form : lists::formKeys()) {
        for (const auto& [key, kind] : kFormEntry) table.push_back({"Storys.plist", form + "/" + key, kind});
        table.push_back({"News.plist", form + "/Title", Kind::string});
        table.push_back({"News.plist", form + "/Texts", Kind::array});
    }
    // The bonus stage is held to fewer keys than a form: a scene and a gain per bite, with no
    // goal, charge or book page.
    for (const char* key : {"Background", "Bgm", "Se"}) table.push_back({"Storys.plist", std::string("Bonus/") + key, Kind::string});
    table.push_back({"Storys.plist", "Bonus/Small", Kind::real});

    for (const auto& key : lists::wordKeys()) table.push_back({"Words.plist", key, Kind::string});
    // These two are lists of texts, so they are kept apart from the word keys, which must all be
    // strings.
    table.push_back({"Words.plist", "Push3s", Kind::array});
    table.push_back({"Words.plist", "AdTips", Kind::array});

    // Form 9 is the one with a question, so its number is fixed in these paths.
    table.push_back({"Selects.plist", "9/Texts", Kind::array});
    table.push_back({"Selects.plist", "9/Icon", Kind::string});
    table.push_back({"Questions.plist", "9/Question", Kind::string});
    table.push_back({"Questions.plist", "9/Answers", Kind::dictionary});

    for (const char* name : {"Opening", "10", "11", "12", "Ending"}) {
        table.push_back({"Narrations.plist", std::string(name) + "/Text", Kind::string});
        table.push_back({"Narrations.plist", std::string(name) + "/Bgm", Kind::string});
    }
    // Only the container is checked here; the terms test below looks at the numbering and at each
    // paragraph.
    table.push_back({"Agreement.plist", "Texts", Kind::dictionary});
    return table;
}

TEST_P(ContentLists, EveryEntryTheGameReadsHasItsType) {
    for (const auto& expected : expectedEntries()) {
        // An absent entry reads as null, which matches none of the kinds, so the message says it
        // is "nothing".
        const auto& value = entry(expected.file, expected.path);
        EXPECT_TRUE(lists::isKind(value, expected.kind))
            << list(expected.file) << " \"" << expected.path << "\" should be " << lists::kindName(expected.kind) << " but is "
            << lists::kindOf(value);
    }
}

TEST_P(ContentLists, EveryAnswerHasACaptionAndAFormNumber) {
    const auto& answers = entry("Questions.plist", "9/Answers");
    // This has to come before the loop, which needs a dictionary. Keys 1, 2 and 4 would fail with
    // "has 3 entries but no key "3"".
    ASSERT_TRUE(lists::isNumberedOneToN(answers)) << list("Questions.plist") << " \"9/Answers\"";
    for (const auto& [key, answer] : answers.asDictionary()) {
        EXPECT_TRUE(answer["Answer"].isString()) << list("Questions.plist") << " answer " << key << " \"Answer\" is " << lists::kindOf(answer["Answer"]);
        EXPECT_TRUE(answer["Story"].isInt()) << list("Questions.plist") << " answer " << key << " \"Story\" is " << lists::kindOf(answer["Story"]);
    }
}

TEST_P(ContentLists, TheTermsAreNumberedParagraphsOfText) {
    const auto& paragraphs = entry("Agreement.plist", "Texts");
    ASSERT_TRUE(lists::isNumberedOneToN(paragraphs)) << list("Agreement.plist") << " \"Texts\"";
    EXPECT_GE(paragraphs.asDictionary().size(), 3u) << "a preface, the centred heading and at least one article";
    for (const auto& [key, paragraph] : paragraphs.asDictionary()) {
        // The kind is tested first, so the text is read only from a real string.
        EXPECT_TRUE(paragraph.isString() && !paragraph.asString().empty())
            << list("Agreement.plist") << " paragraph " << key;
    }
}

}  // namespace
