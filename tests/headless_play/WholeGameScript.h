// The script of the whole game played by taps and clock moves only: from a
// fresh store, three play-throughs answering the question with forms 10, 11
// and 12 to the grand ending, opening on the way every dialog of the game
// (by tapping), with a tree dump while each one shows and a store dump
// after each ending. The soak repeats play-throughs until a frame count is
// reached. The test and the script tool (tests/playscript) both use it.
#pragma once

#include "support/PlayScript.h"

#include <string>
#include <utility>
#include <vector>

namespace whole_game {

inline constexpr int kFinalForms[] = {10, 11, 12};

// A dialog the run opens, the class its tree dump must show, and the dump.
struct DialogShown {
    std::string className;
    std::string treeFile;
};

// Every dialog the script opens, in the order it opens them.
inline std::vector<DialogShown> dialogsShown() {
    return {{"HelpLayer", "help.json"},
            {"StoryLayer", "story.json"},
            {"ShareLayer", "share.json"},
            {"BonusScene", "bonus.json"},
            {"EvolutionLayer", "evolution.json"},
            {"ReviewLayer", "review.json"},
            {"MenuLayer", "menu.json"},
            {"BookLayer", "book.json"},
            {"NewsLayer", "news.json"},
            {"AgreementLayer", "terms.json"},
            {"HelpLayer", "help_from_menu.json"},
            {"AdLayer", "ad_dialog.json"},
            {"WebLayer", "web_page.json"},
            {"ItemLayer", "item.json"},
            {"SelectLayer", "select.json"},
            {"NarrationLayer", "narration.json"},
            {"AlbumLayer", "album.json"},
            {"NarrationLayer", "album_replay.json"}};
}

inline std::string storeFileAfter(int finalForm) { return "after_" + std::to_string(finalForm) + ".json"; }

// The first run's title, its opening skipped, and the help pages it passes
// through, with a dump while the help shows.
inline void startWithHelpDump(play_script::ScriptWriter& script) {
    script.comment("the title, then the opening and the help of a first run");
    script.wait(3.2);
    script.tap(320, 480);
    script.wait(1.2);
    script.tapNodeIfAny("NarrationLayer/#3");
    script.wait(0.6);
    script.command("tree help.json");
    for (int page = 0; page < 3; ++page) {
        script.tapNodeIfAny("HelpLayer/#1");
        script.wait(0.6);
    }
    script.tapNodeIfAny("HelpLayer/#2");
    script.comment("the fade into the main scene");
    script.wait(2.0);
}

// Opens the menu, then the row showing `rowImage`, and dumps what shows.
inline void openFromMenu(play_script::ScriptWriter& script, const std::string& rowImage, const std::string& tree) {
    script.tapNode("@main_ui_menu.png");
    script.wait(0.5);
    script.tapNode("@" + rowImage);
    script.wait(0.5);
    script.command("tree " + tree);
}

// Closes the ad dialog should it have come after a menu visit (every third
// one brings it), so play goes on.
inline void closeAdDialogIfAny(play_script::ScriptWriter& script) {
    script.wait(1.0);
    script.tapNodeIfAny("AdLayer/@pb_close.png");
    script.wait(1.0);
}

// Every screen behind the menu but the album: the menu itself, the book and
// the news it leads to, the terms; the ad dialog the third visit brings and
// its web page; then the help pages and the item dialog.
inline void menuScreens(play_script::ScriptWriter& script) {
    script.comment("the menu and its screens");
    script.tapNode("@main_ui_menu.png");
    script.wait(0.5);
    script.command("tree menu.json");
    script.tapNode("MenuLayer/@pb_close.png");
    script.wait(1.0);
    openFromMenu(script, "menu_btn_2.png", "book.json");
    script.tapNode("BookLayer/#3");
    script.wait(0.5);
    script.command("tree news.json");
    script.tapNode("NewsLayer/#2");
    script.wait(1.0);
    openFromMenu(script, "menu_btn_3.png", "terms.json");
    script.tapNode("AgreementLayer/#0");
    script.comment("the third visit brings the ad dialog; its web button opens the page");
    script.wait(1.0);
    script.command("tree ad_dialog.json");
    script.tapNodeIfAny("AdLayer/@menu_btn_6.png");
    script.wait(1.0);
    script.command("tree web_page.json");
    script.tapNodeIfAny("WebLayer/TextButton");
    closeAdDialogIfAny(script);
    openFromMenu(script, "menu_btn_4.png", "help_from_menu.json");
    script.tapNode("HelpLayer/#2");
    closeAdDialogIfAny(script);
    openFromMenu(script, "menu_btn_7.png", "item.json");
    script.tapNode("ItemLayer/#0");
    closeAdDialogIfAny(script);
}

// The album once an ending has been seen: the first ending's row replays its
// narration over the album, which closes with it.
inline void albumReplay(play_script::ScriptWriter& script) {
    script.comment("the album replays the ending seen");
    openFromMenu(script, "menu_btn_1.png", "album.json");
    script.tapNode("AlbumLayer/#1000");
    script.wait(1);
    script.command("tree album_replay.json");
    script.wait(90);
    script.command("tree album_replayed.json");
    closeAdDialogIfAny(script);
}

// The share offer shows 10 s in every 60 s: a minute on, it is up, or a
// minute more brings it; its button opens the share dialog.
inline void openShareDialog(play_script::ScriptWriter& script) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        script.moveClock(60);
        script.wait(0.1);
        script.tapNodeIfAny("@main_ui_share.png");
        script.wait(0.5);
    }
}

// A finished share earns the bonus stage, which starts as the dialog closes
// and is sat through without a tap.
inline void shareAndBonusStage(play_script::ScriptWriter& script) {
    script.comment("the share dialog, then the bonus stage it earns");
    openShareDialog(script);
    script.command("tree share.json");
    script.command("host share-finished");
    script.tapNodeIfAny("ShareLayer/#0");
    script.wait(10);
    script.command("tree bonus.json");
    script.wait(45);
}

// Reads form 2's story and dumps the review prompt that follows its close.
inline void readStoryWithReviewDump(play_script::ScriptWriter& script, int pages) {
    script.comment("read the story; the review prompt follows");
    for (int page = 1; page < pages; ++page) {
        script.tapNode("StoryLayer/#1");
        script.waitFrames(2);
    }
    script.tapNode("StoryLayer/#0");
    script.wait(0.5);
    script.command("tree review.json");
    script.comment("reviewing opens the store page and thanks with an item");
    script.tapNode("ReviewLayer/#0");
    script.wait(3);
}

// What a play-through opens on the way besides feeding and the story.
enum class Dialogs {
    none,
    first,   // the share and bonus stage, the review, the menu's screens, the question and the ending
    second,  // the album's replay of the first ending
};

// One play-through from form 1 (its story read) to `finalForm`'s ending.
inline void playThrough(play_script::ScriptWriter& script, const play_script::Content& content, int finalForm,
                        bool doubled, Dialogs dialogs) {
    using namespace play_script;
    for (int form = 1; form <= 9; ++form) {
        if (dialogs == Dialogs::first && form == 1) shareAndBonusStage(script);
        if (dialogs == Dialogs::first && form == 2) menuScreens(script);
        if (dialogs == Dialogs::second && form == 1) albumReplay(script);
        feed(script, content.foodsFor(form, doubled), FoodTap::ifAny);
        if (form == 9) {
            script.wait(kDialogAfterLastTap + 0.5);
            if (dialogs == Dialogs::first) script.command("tree select.json");
            answerQuestion(script, content.questionPages(), finalForm);
            script.wait(0.5);
        }
        script.wait(kDialogAfterLastTap + kCardAfterDialog + 0.5);
        if (dialogs == Dialogs::first && form == 1) script.command("tree evolution.json");
        script.tapNode("EvolutionLayer/#0");
        script.wait(0.5);
        const int next = form == 9 ? finalForm : form + 1;
        if (dialogs == Dialogs::first && form == 1) {
            readStoryWithReviewDump(script, content.pages(next));
        } else {
            readStory(script, content.pages(next));
        }
    }
    feed(script, content.foodsFor(finalForm, doubled), FoodTap::ifAny);
    script.comment("the ending of form " + std::to_string(finalForm));
    script.wait(20);
    if (dialogs == Dialogs::first) script.command("tree narration.json");
    script.wait(kEndingAfterLastTap - 20);
    readStory(script, content.pages(1));
}

// The whole game: three play-throughs to the grand ending, then quit.
inline std::string wholeGame(const play_script::Content& content, engine::UnixTime clockStart) {
    play_script::ScriptWriter script(clockStart);
    startWithHelpDump(script);
    script.command("tree story.json");
    play_script::readStory(script, content.pages(1));
    bool doubled = false;
    for (int finalForm : kFinalForms) {
        const Dialogs dialogs = finalForm == kFinalForms[0]   ? Dialogs::first
                                : finalForm == kFinalForms[1] ? Dialogs::second
                                                              : Dialogs::none;
        playThrough(script, content, finalForm, doubled, dialogs);
        script.command("store " + storeFileAfter(finalForm));
        doubled = true;
    }
    script.command("quit");
    return script.text();
}

// A long play: the whole game, then more play-throughs (answers 10, 11, 12
// in turn) until at least `frames` frames have passed; no dumps after the
// first three endings.
inline std::string soak(const play_script::Content& content, engine::UnixTime clockStart, long frames) {
    play_script::ScriptWriter script(clockStart);
    play_script::startFirstRun(script);
    play_script::readStory(script, content.pages(1));
    bool doubled = false;
    for (int round = 0; script.frames() < frames; ++round) {
        playThrough(script, content, kFinalForms[round % 3], doubled, Dialogs::none);
        doubled = true;
    }
    script.command("store end.json");
    script.command("quit");
    return script.text();
}

}  // namespace whole_game
