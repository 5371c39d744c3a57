// Shared helpers of every scene and dialog: the game clock, screen geometry
// and random placement, fonts and text colours, the creature's picture names,
// the progress text, book pages to stories, and loading the content lists.
// No instances and no state of its own: the clock and the random source are
// the engine's (injectable), saved state is read from the store.
#pragma once

#include "play/Forms.h"

#include "engine/core/Geometry.h"
#include "engine/core/Time.h"
#include "engine/core/Value.h"

#include <string>

class GameManager {
public:
    GameManager() = delete;

    // ---- clock: whole Unix seconds, 64-bit so nothing overflows in 2038 ----
    static engine::UnixTime now();
    // Time of day and day count in UTC+9, whatever the local time zone.
    static int hour();
    static int minute();
    static int second();
    static int date();  // whole days since 1 January 2013 00:00 UTC+9

    // ---- geometry, design units ----
    static float width();   // 640
    static float height();  // 960
    static engine::Point center();
    static engine::Point centerCharacter();
    // x in 100..width-1, y in 350..height-371, from two draws of the random source.
    static engine::Point randomPoint();
    // Screen pixels per design unit, across and up, as the shell last saw
    // the screen (1 with no engine running).
    static engine::ViewScale viewScale();

    // ---- fonts and colours ----
    static std::string font();  // "fonts/arial.ttf"
    static engine::Color3 fontColor();
    static engine::Color3 menuFontColor();
    static engine::Color3 bigMenuFontColor();
    static engine::Color3 btnFontColor();

    // ---- content ----
    // The creature's forms are numbered 1 to kFormCount.
    static constexpr int kFormCount = forms::kCount;
    // "character/character_%02d%s.png" for variant 0..4 of `form`.
    static std::string characterName(int variant, int form);
    // "進行度 N％" from the forms reached.
    static std::string evolutionAvg();
    // The form shown on book page `page` (0 when there is none).
    static int pageToStory(int page);
    static bool isiPad();

    // ---- content lists ----
    // Formats of the list files under "Lists/".
    static constexpr const char* kListPrefix = "Lists/";
    static constexpr const char* kStoryListFormat = "%sStorys.plist";
    static constexpr const char* kWordListFormat = "%sWords.plist";
    static constexpr const char* kNewsListFormat = "%sNews.plist";
    static constexpr const char* kSelectListFormat = "%sSelects.plist";
    static constexpr const char* kQuestionListFormat = "%sQuestions.plist";
    static constexpr const char* kNarrationListFormat = "%sNarrations.plist";
    static constexpr const char* kAgreementListFormat = "%sAgreement.plist";
    // Reads the list named by `format` with the "Lists/" prefix, whole, into a
    // dictionary value; a missing or malformed file gives an empty dictionary
    // (and one log line naming the file).
    static engine::Value loadList(const char* format);
    // Applies a one-"%s" format to a prefix: format("%sbg_01.png", "background/").
    static std::string format(const char* format, const std::string& prefix);
};
