// The script of the whole game played by taps and clock moves only: from a
// fresh store, three play-throughs answering the question with forms 10, 11
// and 12 to the grand ending, opening on the way every dialog a player can
// reach by tapping, with a tree dump while each one shows and a store dump
// after each ending. The soak repeats play-throughs until a frame count is
// reached. The test and the script tool (tests/playscript) both use it.
#pragma once

#include "../game_creature/PlayScript.h"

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
    return {{"HelpLayer", "help.json"},     {"StoryLayer", "story.json"},        {"ShareLayer", "share.json"},
            {"BonusScene", "bonus.json"},   {"EvolutionLayer", "evolution.json"}, {"ReviewLayer", "review.json"},
            {"SelectLayer", "select.json"}, {"NarrationLayer", "narration.json"}};
}

inline std::string storeFileAfter(int finalForm) { return "after_" + std::to_string(finalForm) + ".json"; }

// The first run's title, opening and help, with a dump while the help shows.
inline void startWithHelpDump(play_script::ScriptWriter& script) {
    script.comment("the title, then the opening and the help of a first run");
    script.wait(3.2);
    script.tap(320, 480);
    for (int attempt = 0; attempt < 2; ++attempt) {
        script.wait(0.5);
        script.tapNodeIfAny("NarrationLayer/#3");
    }
    script.wait(0.6);
    script.command("tree help.json");
    for (int page = 0; page < 5; ++page) {
        script.wait(0.6);
        script.tapNodeIfAny("HelpLayer/#1");
    }
    for (int attempt = 0; attempt < 2; ++attempt) {
        script.wait(0.6);
        script.tapNodeIfAny("HelpLayer/#2");
    }
    script.comment("the fade into the main scene");
    script.wait(2.0);
}

// The share offer shows 10 s in every 60 s: a minute on, it is up, or a
// minute more brings it. A finished share earns the bonus stage, which
// starts as the dialog closes and is sat through without a tap.
inline void shareAndBonusStage(play_script::ScriptWriter& script) {
    script.comment("the share dialog, then the bonus stage it earns");
    for (int attempt = 0; attempt < 2; ++attempt) {
        script.moveClock(60);
        script.wait(0.1);
        script.tapNodeIfAny("@main_ui_share.png");
        script.wait(0.5);
    }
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
    script.tapNodeIfAny("ReviewLayer/#2");
    script.wait(0.5);
}

// One play-through from form 1 (its story read) to `finalForm`'s ending;
// `dialogs` adds the dumps and the share and bonus stage of the first.
inline void playThrough(play_script::ScriptWriter& script, const play_script::Content& content, int finalForm,
                        bool doubled, bool dialogs) {
    using namespace play_script;
    for (int form = 1; form <= 9; ++form) {
        if (dialogs && form == 1) shareAndBonusStage(script);
        feed(script, content.foodsFor(form, doubled), FoodTap::ifAny);
        if (form == 9) {
            script.wait(kDialogAfterLastTap + 0.5);
            if (dialogs) script.command("tree select.json");
            answerQuestion(script, content.questionPages(), finalForm);
            script.wait(0.5);
        }
        script.wait(kDialogAfterLastTap + kCardAfterDialog + 0.5);
        if (dialogs && form == 1) script.command("tree evolution.json");
        script.tapNode("EvolutionLayer/#0");
        script.wait(0.5);
        const int next = form == 9 ? finalForm : form + 1;
        if (dialogs && form == 1) {
            readStoryWithReviewDump(script, content.pages(next));
        } else {
            readStory(script, content.pages(next));
        }
    }
    feed(script, content.foodsFor(finalForm, doubled), FoodTap::ifAny);
    script.comment("the ending of form " + std::to_string(finalForm));
    script.wait(20);
    if (dialogs) script.command("tree narration.json");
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
        playThrough(script, content, finalForm, doubled, finalForm == kFinalForms[0]);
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
        playThrough(script, content, kFinalForms[round % 3], doubled, false);
        doubled = true;
    }
    script.command("store end.json");
    script.command("quit");
    return script.text();
}

}  // namespace whole_game
