// The lists as the engine reads them, repaired where the catalog bounds a
// number: a goal past the int range or a gain that is no number would break
// the play.
#include "app/ContentLists.h"

#include "app/ContentCatalog.h"
#include "app/GameLanguage.h"

#include "engine/content/PropertyList.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

std::string pathText(const std::vector<std::string>& path) {
    std::string text;
    for (const std::string& key : path) text += (text.empty() ? "" : "/") + key;
    return text;
}

std::string numberText(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.10g", value);
    return text;
}

// Puts a number outside its range back in: the nearest end, the lowest for
// NaN. Said once per value, naming the list and the entry.
engine::Value repairedNumber(const engine::Value& value, const ListEntry& entry, const std::string& list,
                             const std::vector<std::string>& at) {
    if (!value.isInt() && !value.isReal()) return value;  // a wrong type is the content check's to find
    const double number = value.isInt() ? static_cast<double>(value.asInt()) : value.asReal();
    const ListNumberRange range = *entry.range;
    if (number >= range.lowest && number <= range.highest) return value;
    const double repaired = std::isnan(number) ? range.lowest : std::clamp(number, range.lowest, range.highest);
    engine::logOnce(list + ": \"" + pathText(at) + "\" = " + numberText(number) + " is outside " +
                    numberText(range.lowest) + " to " + numberText(range.highest) + "; " + numberText(repaired) +
                    " is used");
    if (entry.type == ListValueType::Int) return engine::Value(static_cast<std::int64_t>(repaired));
    return engine::Value(repaired);
}

void repairNumbers(engine::ValueDictionary& dictionary, const ListEntry& entry, const std::string& list,
                   std::size_t depth, std::vector<std::string>& at) {
    const std::string& step = entry.path[depth];
    const bool last = depth + 1 == entry.path.size();
    for (auto& [key, value] : dictionary) {
        if (step != "*" && key != step) continue;
        at.push_back(key);
        if (last) {
            value = repairedNumber(value, entry, list, at);
        } else if (value.isDictionary()) {
            engine::ValueDictionary inner = value.asDictionary();
            repairNumbers(inner, entry, list, depth + 1, at);
            value = engine::Value(std::move(inner));
        }
        at.pop_back();
    }
}

}  // namespace

engine::Value ContentLists::loadList(const char* format) { return loadList(format, GameLanguage::current()); }

engine::Value ContentLists::loadList(const char* format, Language language) {
    const std::string name = listName(format, language);
    engine::ValueDictionary root = engine::readDictionary(name);
    // The numbers the game computes with are kept in their ranges: a goal
    // past the int range or a gain that is no number would break the play.
    // The catalog names the Japanese lists; every language has the same.
    const std::string catalogName = ContentLists::format(format, kListPrefix);
    for (const ListEntry& entry : ContentCatalog::listEntries()) {
        if (entry.list != catalogName || !entry.range || entry.path.empty()) continue;
        std::vector<std::string> at;
        repairNumbers(root, entry, name, 0, at);
    }
    return engine::Value(std::move(root));
}

std::string ContentLists::listName(const char* format) { return listName(format, GameLanguage::current()); }

std::string ContentLists::listName(const char* format, Language language) {
    return ContentLists::format(format, GameLanguage::listPrefix(language));
}

std::string ContentLists::format(const char* format, const std::string& prefix) {
    std::string result = format ? format : "";
    const std::size_t slot = result.find("%s");
    if (slot != std::string::npos) result.replace(slot, 2, prefix);
    return result;
}
