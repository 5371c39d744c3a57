// The short texts of the word list of the running language, for the game's
// own captions (buttons, counts, the countdown, the save notice, the
// settings): no text the player reads is written in the code. A caption
// with a number or a text in it holds "%d" or "%s" where it goes, so each
// language puts it where its grammar wants it.
//
//   GameWords::filled(GameWords::text("ItemCount"), 3);   // "3 個", "You have 3"
#pragma once

#include "app/GameLanguage.h"

#include "engine/core/Value.h"

#include <cstdint>
#include <string>

class GameWords {
public:
    GameWords() = delete;

    // The word list of the running language, read afresh.
    static engine::Value load();
    // The word list of `language`.
    static engine::Value load(Language language);
    // The text `key` of `words`; a missing one is logged once and reads as "".
    static std::string text(const engine::Value& words, const char* key);
    // The same from a fresh read of the list.
    static std::string text(const char* key);

    // `text` with its first "%d" replaced by `number`; a text without one is
    // returned as it is. The text is never used as a printf format.
    static std::string filled(std::string text, std::int64_t number);
    // `text` with its first "%s" replaced by `value`.
    static std::string filled(std::string text, const std::string& value);
};
