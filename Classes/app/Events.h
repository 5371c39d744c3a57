// Every custom event of the game in one table: its name, the type of its
// payload, and who posts and hears it. Each line makes a typed name
// (`Events::openNews`) that the game posts and listens through, so a name
// missing from the table, or a payload of the wrong type, does not compile;
// nothing else in the game spells an event.
//
//   engine::Engine::current().events().post(Events::openNews, story);
//   listen(Events::openNews, [this](int story) { ... });
//   listen(Events::closeStory, [this] { ... });
//
// Payload types: void (none), std::string, int, bool, or std::optional of
// one where some posters send none.
#pragma once

#include "engine/events/EventName.h"

#include <optional>
#include <span>
#include <string>

// X(handle, name, payload type, who posts it and who hears it)
#define POMEREL_EVENTS(X)                                                                                      \
    /* ---- a dialog is asked to open ---- */                                                                  \
    X(openNarration, "OPENNARRATION", std::string,                                                             \
      "the narration's name (\"Opening\", \"10\".. \"12\", \"Ending\"): title, ending -> narration")            \
    X(openAlbumNarration, "OPENALBUMNARRATION", std::string, "an ending's narration: album -> narration")      \
    X(openHelp, "OPENHELP", void, "title after the opening narration, menu -> help pages")                     \
    X(openBook, "OPENBOOK", std::optional<std::string>,                                                        \
      "menu (none), story's diary (the story number, not read) -> book")                                       \
    X(openNews, "OPENNEWS", int, "the story number of the book's page: book -> news")                          \
    X(openReview, "OPENREVIEW", std::string, "\"1\" arms the thank-you item: story, book, news -> review")     \
    X(openItem, "OPENITEM", void, "menu -> item dialog")                                                       \
    X(openAgreement, "OPENAGREEMENT", void, "menu -> terms of use")                                            \
    X(openAlbum, "OPENALBUM", void, "menu -> album")                                                           \
    /* ---- a dialog has closed (posted after it hid itself) ---- */                                           \
    X(closeStory, "CLOSESTORY", void, "story -> main scene")                                                   \
    X(closeEvolution, "CLOSEEVOLUTION", void, "evolution -> main scene")                                       \
    X(closeSelect, "CLOSESELECT", void, "question -> main scene (the chosen final form's evolution)")          \
    X(closeEnding, "CLOSEENDING", void, "ending -> main scene")                                                \
    X(closeMenu, "CLOSEMENU", void, "menu -> main scene")                                                      \
    X(closeAd, "CLOSEAD", void, "ad dialog -> main scene")                                                     \
    X(closeShare, "CLOSESHARE", void, "share -> main scene")                                                   \
    X(closeReview, "CLOSEREVIEW", void, "review -> main scene")                                                \
    X(closeItem, "CLOSEITEM", void, "item dialog -> main scene")                                               \
    X(closeBook, "CLOSEBOOK", void, "book -> main scene")                                                      \
    X(closeAgreement, "CLOSEAGREEMENT", void, "terms of use -> main scene")                                    \
    X(closeHelp, "CLOSEHELP", void, "help pages -> title (on to the main scene), main scene")                  \
    X(closeNews, "CLOSENEWS", void, "news -> main scene")                                                      \
    X(closeAlbum, "CLOSEALBUM", void, "album -> main scene")                                                   \
    X(closeNarration, "CLOSENARRATION", void, "narration -> title (on to the help), ending (its next step)")   \
    X(closeAlbumNarration, "CLOSEALBUMNARRATION", void, "album's narration -> album, main scene (its music)")  \
    /* ---- an animation or stage has ended ---- */                                                            \
    X(endPrey, "ENDPREY", void, "creature ate on the main scene -> main scene (evolution due?)")               \
    X(endBonusPrey, "ENDBONUSPREY", void, "creature ate in the bonus stage -> bonus stage (goal met?)")        \
    X(endExpBig, "ENDEXPBIG", void, "big-experience celebration over -> main scene")                           \
    X(endEvolution, "ENDEVOLUTION", void, "walk to the centre over -> main scene (evolution, question, ending)") \
    X(endBonus, "ENDBONUS", void, "bonus stage about to pop its scene -> main scene")                          \
    /* ---- other ---- */                                                                                      \
    X(adFrame, "ADFRAME", bool, "true while the native banner shows: ad manager -> main scene (its frame)")     \
    X(cqCallback, "CQCALLBACK", int, "the server's answer: server check -> main scene")

class Events {
public:
    Events() = delete;

    // ---- the events ----
#define POMEREL_EVENT_NAME(handle, name, Payload, about) static constexpr engine::EventName<Payload> handle{name};
    POMEREL_EVENTS(POMEREL_EVENT_NAME)
#undef POMEREL_EVENT_NAME

    // ---- the table ----
    enum class Payload { none, text, number, flag, textOrNone };

    struct Entry {
        const char* name;
        Payload payload;
        const char* about;  // who posts it -> who hears it
    };

    // Every event, in the order of the table above.
    static std::span<const Entry> table();
    // The entry of an event name; null for a name the game does not know.
    static const Entry* find(std::string_view name);
};
