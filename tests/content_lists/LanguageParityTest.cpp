// Every language's lists are the Japanese lists in other words: the same
// keys, the same nesting, the same number of pages, the same numbers (goals,
// gains, answers' forms) and the same file names, with a text wherever the
// Japanese has one, the same placeholders ("%d", "%s") and hashtags, and no
// Japanese writing left outside the hashtags.
#include <cstdio>
#include <string>
#include <vector>

#include "ListSupport.h"
#include "support/JapaneseText.h"

namespace {

// The text must be longer than the extension, so ".png" alone is no file name. Case counts:
// "A.PNG" is treated as ordinary text.
bool namesAFile(const std::string& text) {
    for (const char* extension : {".png", ".mp3", ".plist", ".ttf"}) {
        const std::string tail(extension);
        if (text.size() > tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0) return true;
    }
    return false;
}

// The "%d" and "%s" of a text, in order: the game fills them the same way
// in every language.
std::string placeholders(const std::string& text) {
    std::string found;
    // A '%' at the very end has no letter after it, and the size check ends the loop before one is
    // read.
    for (std::size_t at = text.find('%'); at != std::string::npos && at + 1 < text.size();
         at = text.find('%', at + 1)) {
        // Other uses of '%' are passed over, so "100% sure" has no placeholder while "%d of %s"
        // gives "%d%s".
        if (text[at + 1] == 'd' || text[at + 1] == 's') found += text.substr(at, 2);
    }
    return found;
}

// A tag runs from '#' to the next space or newline, or to the end of the text, where `substr` cuts
// the oversized length. Order and repeats are kept, so two texts match only with the same tags in
// the same sequence.
std::vector<std::string> hashtags(const std::string& text) {
    std::vector<std::string> tags;
    for (std::size_t at = text.find('#'); at != std::string::npos; at = text.find('#', at + 1)) {
        tags.push_back(text.substr(at, text.find_first_of(" \n", at) - at));
    }
    return tags;
}

// Numbers are compared in this form, which also goes into the messages. Ten significant digits
// print 5.0 as "5" and 5.5 as "5.5", and hide differences too small to show in them.
std::string numberText(const engine::Value& value) {
    if (value.isBool()) return value.asBool() ? "true" : "false";
    if (value.isInt()) return std::to_string(value.asInt());
    char text[40];
    std::snprintf(text, sizeof text, "%.10g", value.asReal());
    return text;
}

// What differs between the Japanese `ja` and the same entry `other` of
// another language, one line per difference naming the entry ("1/Exp").
void compare(const engine::Value& ja, const engine::Value& other, const std::string& at,
             std::vector<std::string>& differences) {
    const std::string where = at.empty() ? "the root" : "\"" + at + "\"";
    // The kinds must agree first, because the branches below read `other` as the kind `ja` has. A
    // mismatch is one line and ends the descent here. The `std::string` makes this a comparison of
    // text, not of two pointers.
    if (std::string(lists::kindOf(ja)) != lists::kindOf(other)) {
        differences.push_back(where + " is " + lists::kindOf(ja) + " in Japanese but " + lists::kindOf(other));
        return;
    }
    // Builds the name of a child: key "1" at the root stays "1", and "Exp" below it becomes
    // "1/Exp".
    auto inside = [&](const std::string& key) { return at.empty() ? key : at + "/" + key; };
    if (ja.isDictionary()) {
        for (const auto& [key, value] : ja.asDictionary()) {
            // A missing dictionary is reported once by its own key, not again for everything
            // inside it.
            if (!other.asDictionary().count(key)) {
                differences.push_back("\"" + inside(key) + "\" is missing");
                continue;
            }
            compare(value, other[key], inside(key), differences);
        }
        // The first loop has compared the shared keys, so this one only looks for keys the
        // Japanese list lacks.
        for (const auto& [key, value] : other.asDictionary()) {
            if (!ja.asDictionary().count(key))
                differences.push_back("\"" + inside(key) + "\" is not in the Japanese list");
        }
    } else if (ja.isArray()) {
        const auto& jaItems = ja.asArray();
        const auto& otherItems = other.asArray();
        if (jaItems.size() != otherItems.size()) {
            differences.push_back(where + " has " + std::to_string(otherItems.size()) + " items, the Japanese " +
                                  std::to_string(jaItems.size()));
        }
        // After a difference in length the items both lists have are still compared, so a wrong
        // text on page 0 shows up together with a missing page 1.
        for (std::size_t i = 0; i < std::min(jaItems.size(), otherItems.size()); ++i) {
            compare(jaItems[i], otherItems[i], inside(std::to_string(i)), differences);
        }
    } else if (ja.isString()) {
        const std::string& jaText = ja.asString();
        const std::string& text = other.asString();
        // One side naming a file is enough to require equal strings. A file name replaced by an
        // empty text is therefore reported here as a different name and not a second time as
        // empty.
        if ((namesAFile(jaText) || namesAFile(text)) && jaText != text) {
            differences.push_back(where + " names \"" + text + "\", the Japanese \"" + jaText + "\"");
        } else if (jaText.empty() != text.empty()) {
            differences.push_back(where + (text.empty() ? " is empty" : " has a text where the Japanese has none"));
        }
        // The checks from here on are independent of the one above and of each other, so one text
        // can add several lines.
        if (placeholders(jaText) != placeholders(text)) {
            differences.push_back(where + " has the placeholders \"" + placeholders(text) + "\", the Japanese \"" +
                                  placeholders(jaText) + "\"");
        }
        if (hashtags(jaText) != hashtags(text)) differences.push_back(where + " changes the hashtags: " + text);
        // Hashtags are taken out first because they have to stay as they are in Japanese, as
        // "#ポメレル" does in the samples.
        const std::string japanese = testsupport::firstJapanese(testsupport::withoutHashtags(text));
        if (!japanese.empty()) differences.push_back(where + " still holds Japanese (" + japanese + "): " + text);
    } else if (numberText(ja) != numberText(other)) {
        differences.push_back(where + " is " + numberText(other) + ", the Japanese " + numberText(ja));
    }
}

// The empty path makes a mismatch at the top read as "the root".
std::vector<std::string> differencesOf(const engine::Value& ja, const engine::Value& other) {
    std::vector<std::string> differences;
    compare(ja, other, "", differences);
    return differences;
}

// An empty list gives an empty string, so the tests can compare with "" and a failure prints one
// indented line per difference.
std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += "\n  " + line;
    return text;
}

// These two wrap a braced list in a value, which lets the samples below be written as nested
// literals.
engine::Value dictionary(engine::ValueDictionary entries) { return engine::Value(std::move(entries)); }
engine::Value array(engine::ValueArray items) { return engine::Value(std::move(items)); }

// A small story list in Japanese, the shape the real ones have.
engine::Value japaneseSample() {
    return dictionary({
        {"1", dictionary({{"Title", engine::Value("ふわたま")},
                          {"Exp", engine::Value(std::int64_t{60})},
                          {"Small", engine::Value(5.0)},
                          {"Icon", engine::Value("icon_01.png")},
                          {"Texts", array({engine::Value("一"), engine::Value("二")})}})},
        {"Words", dictionary({{"Count", engine::Value("%d 個")},
                              {"Twitter", engine::Value("育っています #ポメレル")},
                              {"None", engine::Value("")}})},
    });
}

// Keys, numbers, file name, placeholder and hashtag equal those of the Japanese sample; only the
// words differ. Each case below changes one entry of this clean base.
engine::Value englishSample() {
    return dictionary({
        {"1", dictionary({{"Title", engine::Value("Fluffball")},
                          {"Exp", engine::Value(std::int64_t{60})},
                          {"Small", engine::Value(5.0)},
                          {"Icon", engine::Value("icon_01.png")},
                          {"Texts", array({engine::Value("One"), engine::Value("Two")})}})},
        {"Words", dictionary({{"Count", engine::Value("You have %d")},
                              {"Twitter", engine::Value("Growing #ポメレル")},
                              {"None", engine::Value("")}})},
    });
}

// `sample` with the value at `path` ("1/Exp") replaced, or removed when
// `value` is null.
engine::Value changed(engine::Value sample, const std::vector<std::string>& path, const engine::Value& value) {
    // The last step of the path sets or erases the entry. The path must have at least one step,
    // since `path[0]` is read without a check.
    if (path.size() == 1) {
        engine::ValueDictionary entries = sample.asDictionary();
        if (value.isNull()) {
            entries.erase(path[0]);
        } else {
            entries[path[0]] = value;
        }
        return dictionary(std::move(entries));
    }
    // Values are rebuilt from copies on the way back up. For {"1", "Exp"} the outer dictionary is
    // copied, the call for {"Exp"} returns a changed inner one, and that replaces "1". Each step
    // before the last must name an existing dictionary.
    engine::ValueDictionary entries = sample.asDictionary();
    entries[path[0]] = changed(entries[path[0]], {path.begin() + 1, path.end()}, value);
    return dictionary(std::move(entries));
}

TEST(LanguageParity, TheComparisonFindsEveryKindOfDriftAndNamesTheEntry) {
    // The unchanged samples must match, or every case below would carry extra lines.
    EXPECT_EQ(joined(differencesOf(japaneseSample(), englishSample())), "") << "a faithful translation";
    struct Case {
        const char* what;
        std::vector<std::string> path;
        engine::Value value;
        std::string expected;
    };
    // A default `engine::Value()` is null, which tells `changed` to remove the entry.
    const Case cases[] = {
        {"a goal", {"1", "Exp"}, engine::Value(std::int64_t{61}), "\"1/Exp\" is 61, the Japanese 60"},
        {"a gain", {"1", "Small"}, engine::Value(5.5), "\"1/Small\" is 5.5, the Japanese 5"},
        {"a number as text", {"1", "Exp"}, engine::Value("60"), "\"1/Exp\" is <integer> in Japanese but <string>"},
        {"a missing key", {"1", "Title"}, engine::Value(), "\"1/Title\" is missing"},
        {"an extra key", {"1", "Subtitle"}, engine::Value("x"), "\"1/Subtitle\" is not in the Japanese list"},
        {"a page too few", {"1", "Texts"}, array({engine::Value("One")}), "\"1/Texts\" has 1 items, the Japanese 2"},
        {"a picture",
         {"1", "Icon"},
         engine::Value("icon_02.png"),
         "\"1/Icon\" names \"icon_02.png\", the Japanese \"icon_01.png\""},
        {"an empty text", {"1", "Title"}, engine::Value(""), "\"1/Title\" is empty"},
        {"a text for none",
         {"Words", "None"},
         engine::Value("x"),
         "\"Words/None\" has a text where the Japanese has none"},
        {"a lost number",
         {"Words", "Count"},
         engine::Value("You have some"),
         "\"Words/Count\" has the placeholders \"\", the Japanese \"%d\""},
        {"a translated hashtag",
         {"Words", "Twitter"},
         engine::Value("Growing #Pomerel"),
         "\"Words/Twitter\" changes the hashtags: Growing #Pomerel"},
        {"a word left in Japanese",
         {"1", "Title"},
         engine::Value("Fluffy ふわたま"),
         "\"1/Title\" still holds Japanese (ふ): Fluffy ふわたま"},
    };
    for (const auto& c : cases) {
        // Comparing the whole joined text demands exactly the expected line: a second difference
        // from the same change fails the case too.
        EXPECT_EQ(joined(differencesOf(japaneseSample(), changed(englishSample(), c.path, c.value))),
                  joined({c.expected}))
            << c.what;
    }
}

TEST(LanguageParity, EveryLanguagesListsMatchTheJapaneseOnes) {
    for (const auto& language : testsupport::languages()) {
        if (language.folder.empty()) continue;  // Japanese is the reference
        for (const auto& file : lists::listFiles()) {
            const auto& ja = lists::load(file);
            const auto& other = lists::load(lists::in(language, file));
            // A list that failed to load has a null root, which would show up below only as a
            // difference in kind. Stopping here gives the reason for the failure instead.
            ASSERT_TRUE(ja.problem.empty()) << ja.problem;
            ASSERT_TRUE(other.problem.empty()) << other.problem;
            // All differences of a file are gathered before the check, so one run shows everything
            // to correct in it.
            EXPECT_EQ(joined(differencesOf(ja.root, other.root)), "") << lists::in(language, file);
        }
    }
}

}  // namespace
