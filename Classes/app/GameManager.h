// The helpers every scene and dialog shares, under the one name the game's
// design gives them. Each is a doorway to the unit that does the work: the
// game clock (GameClock), screen geometry and random placement
// (ScreenGeometry), fonts and text colours (GameFonts), the creature's
// picture names (CreaturePictures), the progress text and book pages
// (ReachedPages) and the content lists (ContentLists). New code may use
// those units directly.
#pragma once

#include "app/ContentLists.h"
#include "app/CreaturePictures.h"
#include "app/GameClock.h"
#include "app/GameFonts.h"
#include "app/ReachedPages.h"
#include "app/ScreenGeometry.h"
#include "save/SaveKeys.h"

#include "engine/core/Geometry.h"
#include "engine/core/Time.h"
#include "engine/core/Value.h"

#include <string>

class GameManager {
public:
    GameManager() = delete;

    // ---- clock ----
    static engine::UnixTime now() { return GameClock::now(); }
    static int hour() { return GameClock::hour(); }
    static int minute() { return GameClock::minute(); }
    static int second() { return GameClock::second(); }
    static int date() { return GameClock::date(); }

    // ---- geometry, design units ----
    static float width() { return ScreenGeometry::width(); }
    static float height() { return ScreenGeometry::height(); }
    static engine::Point center() { return ScreenGeometry::center(); }
    static engine::Point centerCharacter() { return ScreenGeometry::centerCharacter(); }
    static engine::Point randomPoint() { return ScreenGeometry::randomPoint(); }
    static engine::ViewScale viewScale() { return ScreenGeometry::viewScale(); }

    // ---- fonts and colours ----
    static std::string font() { return GameFonts::font(); }
    static engine::Color3 fontColor() { return GameFonts::fontColor(); }
    static engine::Color3 menuFontColor() { return GameFonts::menuFontColor(); }
    static engine::Color3 bigMenuFontColor() { return GameFonts::bigMenuFontColor(); }
    static engine::Color3 btnFontColor() { return GameFonts::btnFontColor(); }

    // ---- the creature and the progress ----
    static constexpr int kFormCount = SaveKeys::kForms;
    static std::string characterName(int variant, int form) { return CreaturePictures::characterName(variant, form); }
    static std::string evolutionAvg() { return ReachedPages::progressText(); }
    static int pageToStory(int page) { return ReachedPages::formOfPage(page); }
    // The game shows the same screens on every device.
    static bool isiPad() { return false; }

    // ---- content lists ----
    static constexpr const char* kListPrefix = ContentLists::kListPrefix;
    static constexpr const char* kStoryListFormat = ContentLists::kStoryListFormat;
    static constexpr const char* kWordListFormat = ContentLists::kWordListFormat;
    static constexpr const char* kNewsListFormat = ContentLists::kNewsListFormat;
    static constexpr const char* kSelectListFormat = ContentLists::kSelectListFormat;
    static constexpr const char* kQuestionListFormat = ContentLists::kQuestionListFormat;
    static constexpr const char* kNarrationListFormat = ContentLists::kNarrationListFormat;
    static constexpr const char* kAgreementListFormat = ContentLists::kAgreementListFormat;
    static engine::Value loadList(const char* format) { return ContentLists::loadList(format); }
    static std::string listName(const char* format) { return ContentLists::listName(format); }
    static std::string format(const char* format, const std::string& prefix) {
        return ContentLists::format(format, prefix);
    }
};
