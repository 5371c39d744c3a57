// Every list entry the catalog names is in the built lists of every language
// with the type the game reads it as, and every file a list entry names is in
// the built tree.
#include "ContentSupport.h"
#include "support/Languages.h"

#include <functional>

namespace {

// Follows the paths the catalog gives through the built lists and checks what lies at their ends.
// The walking is shared: it hands each value found, or null for a gap, to a callback, and the type
// test and the file test differ in what their callbacks do with it. Gaps are failures in the type
// test, so the file test passes over them. The last two tests go straight to particular lists to
// check rules about their answers and keys that a path with a type does not express.
const char* typeName(ListValueType type) {
    switch (type) {
        case ListValueType::String: return "a string";
        case ListValueType::Int: return "an integer";
        case ListValueType::Real: return "a number";
        case ListValueType::StringArray: return "an array of strings";
        case ListValueType::Dictionary: return "a dictionary";
    }
    return "?";
}

bool hasType(const engine::Value& value, ListValueType type) {
    switch (type) {
        case ListValueType::String: return value.isString();
        case ListValueType::Int: return value.isInt();
        // A whole number in a list may be stored as an integer, so that is accepted where a real
        // is read.
        case ListValueType::Real: return value.isReal() || value.isInt();
        case ListValueType::Dictionary: return value.isDictionary();
        case ListValueType::StringArray: {
            // An empty array is refused here, since the loop below would find nothing wrong with
            // it.
            if (!value.isArray() || value.asArray().empty()) return false;
            for (const auto& item : value.asArray()) {
                if (!item.isString()) return false;
            }
            return true;
        }
    }
    return false;
}

// Calls `visit` with every value the path reaches ("*" walks every key) and
// a readable spelling of where it was found.
void walk(const engine::Value& node, const std::vector<std::string>& path, std::size_t depth, const std::string& where,
          const std::function<void(const engine::Value*, const std::string&)>& visit) {
    // The whole path is used up, so this node is the value asked for. A path of "9", "Answers",
    // "*" ends here once per answer, with a place such as "Lists/Questions.plist > 9 > Answers >
    // 1".
    if (depth == path.size()) {
        visit(&node, where);
        return;
    }
    const std::string& key = path[depth];
    if (key == "*") {
        // A star over nothing is reported as a gap; otherwise the visitor would not be called and
        // the check would pass unseen.
        if (!node.isDictionary() || node.asDictionary().empty()) {
            visit(nullptr, where + " (no entries)");
            return;
        }
        for (const auto& [name, child] : node.asDictionary()) walk(child, path, depth + 1, where + " > " + name, visit);
        return;
    }
    const engine::Value& child = node[key];
    // The walk ends at the first missing key, so the reported place names that key and not a
    // deeper one.
    if (child.isNull()) {
        visit(nullptr, where + " > " + key);
        return;
    }
    walk(child, path, depth + 1, where + " > " + key, visit);
}

TEST(ContentCatalog, EveryListEntryIsThereWithItsType) {
    for (const auto& language : testsupport::languages()) {
        for (const auto& entry : ContentCatalog::listEntries()) {
            const std::string list = testsupport::listInLanguage(entry.list, language);
            const auto& root = content::listRoot(list);
            ASSERT_TRUE(root.isDictionary()) << list << " is missing or unreadable under " << content::root();
            walk(root, entry.path, 0, list, [&](const engine::Value* value, const std::string& where) {
                // Guards the dereference below. Inside a lambda a failed ASSERT leaves only the
                // lambda, so the walk goes on to the other values.
                ASSERT_NE(value, nullptr) << where << " is missing; the game reads it as " << typeName(entry.type);
                EXPECT_TRUE(hasType(*value, entry.type)) << where << " must be " << typeName(entry.type);
            });
        }
    }
}

TEST(ContentCatalog, EveryFileAListEntryNamesIsInTheBuiltTree) {
    int checked = 0;
    for (const auto& entry : ContentCatalog::listEntries()) {
        if (entry.reference == ListReference::None) continue;
        walk(content::listRoot(entry.list), entry.path, 0, entry.list,
             [&](const engine::Value* value, const std::string& where) {
                 if (!value || !value->isString()) return;  // reported by the type check
                 const std::string name = value->asString();
                 // An empty name is settled here, before the count and the lookup, because the
                 // folder alone would not name a file.
                 if (name.empty()) {
                     EXPECT_TRUE(entry.mayBeEmpty) << where << " is empty but must name a file";
                     return;
                 }
                 ++checked;
                 // Joined without a separator, so any slash between the two has to come from the
                 // folder text.
                 const std::string file = ContentCatalog::referenceFolder(entry.reference) + name;
                 EXPECT_TRUE(content::find(file)) << where << " names \"" << file << "\", which is not in "
                                                  << content::root();
             });
    }
    // Keeps the test from passing when the walks reach few or no names.
    EXPECT_GT(checked, 40) << "the lists should name every background, track, effect and portrait";
}

TEST(ContentCatalog, TheQuestionLeadsOnlyToFinalFormsOrToItsSubQuestion) {
    const auto& answers = content::listRoot("Lists/Questions.plist")["9"]["Answers"];
    ASSERT_TRUE(answers.isDictionary());
    for (const auto& [key, answer] : answers.asDictionary()) {
        const auto story = answer["Story"].asInt();
        // 99 marks an answer that opens the sub-question instead of leading to a form; other
        // answers must lead to 10, 11 or 12.
        if (story == 99) {
            EXPECT_EQ(key, "2") << "the sub-question is read from answer \"2\"";
            EXPECT_TRUE(answer["Question"].isString()) << "answer " << key;
            ASSERT_TRUE(answer["Answers"].isDictionary()) << "answer " << key;
            for (const auto& [subKey, sub] : answer["Answers"].asDictionary()) {
                EXPECT_TRUE(sub["Answer"].isString()) << "answer " << key << " > " << subKey;
                // The same range applies here with no exception for 99, so a sub-answer cannot
                // open a further question.
                EXPECT_GE(sub["Story"].asInt(), 10) << "answer " << key << " > " << subKey;
                EXPECT_LE(sub["Story"].asInt(), 12) << "answer " << key << " > " << subKey;
            }
        } else {
            EXPECT_GE(story, 10) << "answer " << key;
            EXPECT_LE(story, 12) << "answer " << key;
        }
    }
}

TEST(ContentCatalog, NumberedDictionariesCountFromOneWithoutGaps) {
    struct Case {
        const char* list;
        std::vector<std::string> path;
    };
    const Case cases[] = {
        {"Lists/Agreement.plist", {"Texts"}},
        {"Lists/Questions.plist", {"9", "Answers"}},
    };
    for (const auto& c : cases) {
        // A pointer, so that it can be moved one level down for each key of the path.
        const engine::Value* node = &content::listRoot(c.list);
        for (const auto& key : c.path) node = &(*node)[key];
        ASSERT_TRUE(node->isDictionary()) << c.list;
        const auto& entries = node->asDictionary();
        // With n entries, finding every key from "1" to "n" leaves no room for any other: keys
        // "1", "2" and "4" make three entries and fail at "3".
        for (std::size_t i = 1; i <= entries.size(); ++i) {
            EXPECT_TRUE(entries.count(std::to_string(i))) << c.list << ": key \"" << i << "\" is missing";
        }
    }
}

}  // namespace
