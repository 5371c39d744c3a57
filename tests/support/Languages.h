// The languages whose content lists the checks read: Japanese at the top of
// Lists/, every other language in a folder of its own below it.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace testsupport {

struct Language {
    std::string code;    // "ja", "en"
    std::string folder;  // below Lists/: "" or "en/"
};

inline const std::vector<Language>& languages() {
    static const std::vector<Language> all = {{"ja", ""}, {"en", "en/"}};
    return all;
}

// Shown in test names and failure messages by its code.
inline void PrintTo(const Language& language, std::ostream* out) { *out << language.code; }

// "Lists/Storys.plist" in `language`: "Lists/en/Storys.plist".
inline std::string listInLanguage(const std::string& list, const Language& language) {
    const std::string prefix = "Lists/";
    if (list.rfind(prefix, 0) != 0) return list;
    return prefix + language.folder + list.substr(prefix.size());
}

// Test names for suites run once per language ("ja", "en").
struct LanguageName {
    template <class ParamInfo>
    std::string operator()(const ParamInfo& info) const {
        return info.param.code;
    }
};

}  // namespace testsupport
