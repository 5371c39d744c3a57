// The content lists under "Lists/" (Japanese) and "Lists/en/" (English):
// their file name formats and their loading, with the numbers the game
// computes with held in their ranges.
#pragma once

#include "app/GameLanguage.h"

#include "engine/core/Value.h"

#include <string>

class ContentLists {
public:
    ContentLists() = delete;

    // Formats of the list files under "Lists/" (Japanese; the other
    // languages' lists have the same names in a folder below it).
    static constexpr const char* kListPrefix = "Lists/";
    static constexpr const char* kStoryListFormat = "%sStorys.plist";
    static constexpr const char* kWordListFormat = "%sWords.plist";
    static constexpr const char* kNewsListFormat = "%sNews.plist";
    static constexpr const char* kSelectListFormat = "%sSelects.plist";
    static constexpr const char* kQuestionListFormat = "%sQuestions.plist";
    static constexpr const char* kNarrationListFormat = "%sNarrations.plist";
    static constexpr const char* kAgreementListFormat = "%sAgreement.plist";

    // Reads the list named by `format` with the running language's prefix
    // ("Lists/", "Lists/en/"), whole, into a dictionary value; a missing or
    // malformed file gives an empty dictionary (and one log line naming the
    // file). A number outside the range the catalog gives its entry is put
    // back in, with one log line.
    static engine::Value loadList(const char* format);
    // The same list of another language (the settings name each language
    // in its own words).
    static engine::Value loadList(const char* format, Language language);
    // The file `loadList(format)` reads: "Lists/en/News.plist".
    static std::string listName(const char* format);
    static std::string listName(const char* format, Language language);
    // Applies a one-"%s" format to a prefix: format("%sbg_01.png", "background/").
    static std::string format(const char* format, const std::string& prefix);
};
