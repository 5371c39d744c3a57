// Property lists: every value kind read into nested dictionaries and arrays,
// and a list that is missing or malformed read as an empty dictionary after
// one line naming the file.
#include "engine/app/Engine.h"
#include "engine/content/PropertyList.h"
#include "engine/content/ResourceLocator.h"
#include "RenderTestSupport.h"

namespace {

using engine::Value;
using rendertest::kListFixtures;

TEST(PropertyList, EveryKindOfValueIsRead) {
    engine::PropertyListError error;
    auto root = engine::readPropertyListFile(kListFixtures + "/Sample.plist", &error);
    // A fatal check is needed here because `root` is dereferenced right after it; the parser's own
    // message explains a failure.
    ASSERT_TRUE(root) << error.message;
    ASSERT_TRUE(root->isDictionary());
    const Value& list = *root;
    EXPECT_EQ(list["Name"].asString(), "ポメ & 仲間");
    // The kind is checked apart from the value, since a number read as the wrong kind could still
    // compare equal after conversion.
    EXPECT_TRUE(list["Exp"].isInt());
    EXPECT_EQ(list["Exp"].asInt(), 120);
    EXPECT_EQ(list["Negative"].asInt(), -7);
    EXPECT_TRUE(list["Small"].isReal());
    EXPECT_DOUBLE_EQ(list["Small"].asReal(), 1.5);
    EXPECT_TRUE(list["Shown"].isBool());
    EXPECT_TRUE(list["Shown"].asBool());
    EXPECT_TRUE(list["Hidden"].isBool());
    EXPECT_FALSE(list["Hidden"].asBool());
    // Dates and data are kept as their text.
    EXPECT_EQ(list["When"].asString(), "2026-12-23T00:00:00Z");
    EXPECT_EQ(list["Blob"].asString(), "SGVsbG8=");
    EXPECT_TRUE(list["Empty"].isString());
    EXPECT_EQ(list["Empty"].asString(), "");
    EXPECT_EQ(list["Lines"].asString(), "一行目\n二行目");

    const Value& pages = list["Pages"];
    ASSERT_TRUE(pages.isArray());
    ASSERT_EQ(pages.asArray().size(), 4u);
    EXPECT_EQ(pages.at(0).asString(), "a");
    EXPECT_EQ(pages.at(1).asInt(), 2);
    EXPECT_DOUBLE_EQ(pages.at(2)["Inner"].asReal(), -0.25);
    EXPECT_TRUE(pages.at(3).isArray());
    EXPECT_TRUE(pages.at(3).asArray().empty());
    // Reading past the last of the four entries yields a null value and not a crash, and a missing
    // key does the same below. An empty dictionary, such as "Nothing", must stay distinguishable
    // from null.
    EXPECT_TRUE(pages.at(9).isNull());
    EXPECT_TRUE(list["Nothing"].isDictionary());
    EXPECT_TRUE(list["Absent"].isNull());
}

// One malformed text with the reason expected for it. `said` is matched as a substring, so the
// rest of the message may change freely.
struct BadList {
    const char* what;
    const char* xml;
    const char* said;  // a piece of the message
};

// Refused whole means that no partial value comes back, even when the fault lies deep inside an
// otherwise good list. Each message must name the list and give the reason.
TEST(PropertyList, AMalformedListIsRefusedWholeWithItsReason) {
    const BadList cases[] = {
        {"unclosed element", "<plist><dict><key>a</key><string>x</dict></plist>", "malformed XML"},
        {"not a plist", "<dict><key>a</key><string>x</string></dict>", "not <plist>"},
        {"empty plist", "<plist></plist>", "holds no value"},
        {"two top values", "<plist><dict/><dict/></plist>", "more than one value"},
        {"key without value", "<plist><dict><key>a</key></dict></plist>", "key \"a\" has no value"},
        {"two keys in a row", "<plist><dict><key>a</key><key>b</key><true/></dict></plist>", "has no value"},
        {"value without key", "<plist><dict><string>x</string></dict></plist>", "expected <key>"},
        {"duplicate key", "<plist><dict><key>a</key><true/><key>a</key><false/></dict></plist>",
         "duplicate key \"a\" at line 1"},
        {"duplicate key deep down",
         "<plist><dict><key>1</key><dict>\n<key>Exp</key><integer>1</integer>\n<key>Exp</key><integer>2</integer></dict></dict></plist>",
         "duplicate key \"Exp\" at line 3"},
        {"unknown element", "<plist><dict><key>a</key><colour>red</colour></dict></plist>", "unknown element <colour>"},
        {"bad integer", "<plist><dict><key>a</key><integer>12x</integer></dict></plist>", "bad integer \"12x\""},
        {"empty integer", "<plist><dict><key>a</key><integer/></dict></plist>", "bad integer"},
        {"huge integer", "<plist><integer>99999999999999999999999</integer></plist>", "bad integer"},
        {"bad real", "<plist><dict><key>a</key><real>one</real></dict></plist>", "bad real \"one\""},
        {"deep fault", "<plist><dict><key>a</key><array><dict><key>b</key><integer>?</integer></dict></array></dict></plist>",
         "bad integer"},
        {"not xml at all", "this is not xml", "malformed XML"},
        {"empty text", "", "malformed XML"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::PropertyListError error;
        // The text comes straight from the table, and the path is only a label that has to turn up
        // in the message.
        auto value = engine::parsePropertyList(c.xml, "Lists/Test.plist", &error);
        EXPECT_FALSE(value);
        EXPECT_NE(error.message.find("Lists/Test.plist"), std::string::npos) << error.message;
        EXPECT_NE(error.message.find(c.said), std::string::npos) << error.message;
    }
}

// The parser accepts any single value at the top, here an array. Insisting on a dictionary is left
// to readDictionary. The call also shows that the error argument may be left out.
TEST(PropertyList, TheTopValueNeedNotBeADictionary) {
    auto value = engine::parsePropertyList("<plist><array><integer>1</integer><real>2.5</real></array></plist>", "x");
    ASSERT_TRUE(value);
    ASSERT_TRUE(value->isArray());
    EXPECT_EQ(value->at(0).asInt(), 1);
    EXPECT_DOUBLE_EQ(value->at(1).asReal(), 2.5);
}

// readDictionary goes through the running engine's content lookup.
class ListReading : public testing::Test {
protected:
    // The content root is the folder above the list fixtures, which is why names in these tests
    // begin with "lists/".
    ListReading() : locator_(std::filesystem::path(kListFixtures).parent_path()) {
        engine::EngineParts parts;
        // The engine is given a pointer to the locator and does not own it, so the locator has to
        // live at least as long as the engine.
        parts.resources = &locator_;
        engine_ = std::make_unique<engine::Engine>(parts);
    }
    // Declared before engine_ on purpose: members are destroyed in reverse order, so the engine
    // goes first and never holds a dangling pointer.
    engine::ResourceLocator locator_;
    std::unique_ptr<engine::Engine> engine_;
};

TEST_F(ListReading, AGoodListGivesItsDictionary) {
    auto list = engine::readDictionary("lists/Sample.plist");
    // Twelve is the number of top-level keys, the same ones the first test reads one by one;
    // "Absent" is not among them.
    EXPECT_EQ(list.size(), 12u);
    EXPECT_EQ(list["Exp"].asInt(), 120);
}

// A caller always gets a usable dictionary, empty on failure, and learns the cause only from
// stderr. The last case names a real list by a path through "..", so it is refused for its name
// and not because the file is missing.
TEST_F(ListReading, BadListsAreEmptyAfterOneLineNamingTheFile) {
    struct Case {
        const char* name;
        const char* said;
    };
    const Case cases[] = {
        {"lists/Broken.plist", "Broken.plist"},
        {"lists/RootArray.plist", "RootArray.plist"},
        {"lists/NoSuchList.plist", "lists/NoSuchList.plist"},
        {"../lists/Sample.plist", "refused"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::ValueDictionary list;
        // Both reads happen inside one capture, so a count of one line proves that the second
        // failure was silent. Each case uses a different name, so one case's message cannot hide
        // that of another.
        std::string said = rendertest::stderrOf([&] {
            list = engine::readDictionary(c.name);
            list = engine::readDictionary(c.name);  // asked again: no second line
        });
        EXPECT_TRUE(list.empty());
        EXPECT_EQ(rendertest::lineCount(said), 1) << said;
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
    }
}

// Plain TEST is used so that no fixture builds an engine. The lookup then has no content tree to
// ask and must still return an empty dictionary and name the list. No other test here asks for
// this name.
TEST(ListReadingWithoutEngine, IsEmptyAndSaysSo) {
    std::string said = rendertest::stderrOf([] { EXPECT_TRUE(engine::readDictionary("Lists/Orphan.plist").empty()); });
    EXPECT_NE(said.find("Lists/Orphan.plist"), std::string::npos) << said;
}

}  // namespace
