// Shared helpers of the content list checks: reading a built list from the
// runtime tree once, walking a "a/b/c" path through nested dictionaries, and
// naming value kinds in failure messages. A list is named by its file below
// Lists/, with the language's folder in front ("en/Storys.plist").
#pragma once

#include "support/Languages.h"

#include "engine/content/PropertyList.h"
#include "engine/core/Value.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace lists {

inline std::filesystem::path listsDirectory() { return std::filesystem::path(POMEREL_RESOURCES) / "Lists"; }

// The parsed root of a built list, read once per test program. A list that
// is missing or malformed reads as null and records why in `problem`.
struct LoadedList {
    engine::Value root;
    std::string problem;
};

inline const LoadedList& load(const std::string& file) {
    static std::map<std::string, LoadedList> cache;
    auto found = cache.find(file);
    if (found != cache.end()) return found->second;
    LoadedList loaded;
    engine::PropertyListError error;
    auto value = engine::readPropertyListFile(listsDirectory() / file, &error);
    if (value) {
        loaded.root = std::move(*value);
    } else {
        loaded.problem = error.message + " (build the content_lists target first)";
    }
    return cache.emplace(file, std::move(loaded)).first->second;
}

inline const engine::Value& root(const std::string& file) { return load(file).root; }

// The value at `path` ("9/Answers/1/Story"), or null when any step is absent.
inline const engine::Value& walk(const engine::Value& from, std::string_view path) {
    const engine::Value* current = &from;
    while (!path.empty()) {
        auto slash = path.find('/');
        current = &(*current)[std::string(path.substr(0, slash))];
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return *current;
}

// The value at `path` in the built list `file`.
inline const engine::Value& entry(const std::string& file, std::string_view path) { return walk(root(file), path); }

enum class Kind { string, integer, real, array, dictionary };

inline const char* kindName(Kind kind) {
    switch (kind) {
        case Kind::string: return "<string>";
        case Kind::integer: return "<integer>";
        case Kind::real: return "<real>";
        case Kind::array: return "<array>";
        case Kind::dictionary: return "<dict>";
    }
    return "?";
}

inline const char* kindOf(const engine::Value& value) {
    if (value.isNull()) return "nothing";
    if (value.isBool()) return "<true/> or <false/>";
    if (value.isInt()) return "<integer>";
    if (value.isReal()) return "<real>";
    if (value.isString()) return "<string>";
    if (value.isArray()) return "<array>";
    return "<dict>";
}

inline bool isKind(const engine::Value& value, Kind kind) {
    switch (kind) {
        case Kind::string: return value.isString();
        case Kind::integer: return value.isInt();
        case Kind::real: return value.isReal();
        case Kind::array: return value.isArray();
        case Kind::dictionary: return value.isDictionary();
    }
    return false;
}

using testsupport::Language;

// `file` ("Storys.plist") in `language`: "en/Storys.plist".
inline std::string in(const Language& language, const std::string& file) { return language.folder + file; }

// The list files every language has, by their name below the language's folder.
inline const std::vector<std::string>& listFiles() {
    static const std::vector<std::string> files = {
        "Storys.plist", "Words.plist", "News.plist", "Selects.plist", "Questions.plist", "Narrations.plist",
        "Agreement.plist",
    };
    return files;
}

// Every text of the word list the game shows, one string each: the lists'
// own words and the captions of the game's code (from "Next" on).
inline const std::vector<std::string>& wordKeys() {
    static const std::vector<std::string> keys = {
        "Diary", "Evolution", "Twitter", "Line", "Share", "ShareButtom", "review", "review_btn", "review_btn2", "Ad",
        "Push1", "WebTitle", "WebNote", "WebOpen",
        "Next", "Progress", "Recovery", "ItemHint", "ItemCount", "ItemUse", "SaveFailed", "SaveFailedWhy",
        "SaveWhyDiskFull", "SaveWhyNoPermission", "SaveWhyDamaged", "SaveWhyOther", "WebBack",
        "SettingsTitle", "SettingsMusic", "SettingsEffects", "SettingsMute", "SettingsReducedFlashing",
        "SettingsOn", "SettingsOff", "SettingsLanguage", "SettingsLanguageLater", "LanguageName", "BrowserFailed",
        "CouldNotStart",
    };
    return keys;
}

// The twelve forms as the lists key them ("1" … "12").
inline std::vector<std::string> formKeys() {
    std::vector<std::string> keys;
    for (int form = 1; form <= 12; ++form) keys.push_back(std::to_string(form));
    return keys;
}

// The dialogs read numbered dictionaries ("1", "2", …) by counting up to
// their size, so the keys must be exactly 1..n with nothing missing.
inline ::testing::AssertionResult isNumberedOneToN(const engine::Value& dictionary) {
    if (!dictionary.isDictionary()) return ::testing::AssertionFailure() << "is " << kindOf(dictionary) << ", not <dict>";
    const auto& entries = dictionary.asDictionary();
    for (std::size_t i = 1; i <= entries.size(); ++i) {
        if (!entries.count(std::to_string(i))) {
            return ::testing::AssertionFailure() << "has " << entries.size() << " entries but no key \"" << i << "\"";
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace lists
