// Words come from the list of the language chosen at start-up; placeholders
// are replaced by plain string surgery, so a list can never inject a format.
#include "app/GameWords.h"

#include "app/ContentLists.h"

#include "engine/core/Log.h"

namespace {

std::string replacedOnce(std::string text, const char* placeholder, const std::string& with) {
    const std::size_t slot = text.find(placeholder);
    if (slot != std::string::npos) text.replace(slot, 2, with);
    return text;
}

}  // namespace

engine::Value GameWords::load() { return ContentLists::loadList(ContentLists::kWordListFormat); }

engine::Value GameWords::load(Language language) {
    return ContentLists::loadList(ContentLists::kWordListFormat, language);
}

std::string GameWords::text(const engine::Value& words, const char* key) {
    const engine::Value& value = words[key];
    if (!value.isString()) {
        engine::logOnce(ContentLists::listName(ContentLists::kWordListFormat) + " has no text \"" + key + "\"");
    }
    return value.asString();
}

std::string GameWords::text(const char* key) { return text(load(), key); }

std::string GameWords::filled(std::string text, std::int64_t number) {
    return replacedOnce(std::move(text), "%d", std::to_string(number));
}

std::string GameWords::filled(std::string text, const std::string& value) {
    return replacedOnce(std::move(text), "%s", value);
}
