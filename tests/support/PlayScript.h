// Writes headless scripts that play the game the way a patient player does:
// start from the title, read each story to its last page, feed the creature
// one food at a time and move the wall clock on so eaten food comes back,
// close the evolution card. The script keeps its own account of frames and
// of the virtual wall clock, so a test knows when each thing happened.
// Header-only: the in-process autoplay and the tests of the built game both
// use it.
//
//   play_script::ScriptWriter script(clockStart);
//   play_script::startFirstRun(script);
//   play_script::readStory(script, content.pages(1));
//   play_script::feed(script, content.foodsFor(1), play_script::FoodTap::mustHit);
//   script.command("store store.json");
#pragma once

#include "engine/content/PropertyList.h"
#include "engine/core/Time.h"
#include "engine/core/Value.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace play_script {

inline constexpr int kFramesPerSecond = 60;

// The numbers of the content that decide how a play-through goes.
class Content {
public:
    explicit Content(const std::filesystem::path& resources) {
        if (auto storys = engine::readPropertyListFile(resources / "Lists/Storys.plist")) storys_ = *storys;
        if (auto news = engine::readPropertyListFile(resources / "Lists/News.plist")) news_ = *news;
        if (auto selects = engine::readPropertyListFile(resources / "Lists/Selects.plist")) selects_ = *selects;
        if (auto narrations = engine::readPropertyListFile(resources / "Lists/Narrations.plist"))
            narrations_ = *narrations;
    }
    bool loaded() const { return !storys_.asDictionary().empty() && !news_.asDictionary().empty(); }

    int goal(int form) const { return static_cast<int>(storys_[std::to_string(form)]["Exp"].asInt()); }
    float small(int form) const { return storys_[std::to_string(form)]["Small"].asFloat(); }
    std::string title(int form) const { return storys_[std::to_string(form)]["Title"].asString(); }
    int pages(int story) const { return static_cast<int>(news_[std::to_string(story)]["Texts"].asArray().size()); }
    std::string page(int story, int index) const {
        return news_[std::to_string(story)]["Texts"].at(static_cast<std::size_t>(index)).asString();
    }

    // The intro pages before the question at form 9.
    int questionPages() const { return static_cast<int>(selects_["9"]["Texts"].asArray().size()); }
    // The text a narration scrolls.
    std::string narrationText(const std::string& name) const { return narrations_[name]["Text"].asString(); }

    // Foods that fill the bar of `form` at the plain gain (doubled after an
    // ending), added one by one to the float experience as the game adds them.
    int foodsFor(int form, bool doubled = false) const {
        const float gain = small(form) * (doubled ? 2.0f : 1.0f);
        if (!(gain > 0)) return 0;
        float experience = 0;
        int foods = 0;
        while (static_cast<int>(experience) < goal(form)) {
            experience += gain;
            ++foods;
        }
        return foods;
    }

private:
    engine::Value storys_;
    engine::Value news_;
    engine::Value selects_;
    engine::Value narrations_;
};

class ScriptWriter {
public:
    explicit ScriptWriter(engine::UnixTime clockStart) : clockStart_(clockStart) {}

    void comment(const std::string& text) { lines_.push_back("# " + text); }
    void waitFrames(long frames) {
        if (frames <= 0) return;
        char line[48];
        std::snprintf(line, sizeof line, "wait %.6g", static_cast<double>(frames) / kFramesPerSecond);
        lines_.push_back(line);
        frames_ += frames;
    }
    void wait(double seconds) { waitFrames(std::lround(seconds * kFramesPerSecond)); }
    void moveClock(long seconds) {
        lines_.push_back("clock +" + std::to_string(seconds));
        jumped_ += engine::Seconds{seconds};
    }
    void tap(int x, int y) { lines_.push_back("tap " + std::to_string(x) + " " + std::to_string(y)); }
    void tapNode(const std::string& query) { lines_.push_back("tap-node " + query); }
    void tapNodeIfAny(const std::string& query) { lines_.push_back("tap-node? " + query); }
    void command(const std::string& line) { lines_.push_back(line); }

    long frames() const { return frames_; }
    // The virtual wall clock at this point of the script, in whole seconds.
    engine::UnixTime now() const { return nowAfter(0); }
    engine::UnixTime nowAfter(long moreFrames) const {
        return clockStart_ + jumped_ + engine::Seconds{(frames_ + moreFrames) / kFramesPerSecond};
    }
    std::string text() const {
        std::string all;
        for (const std::string& line : lines_) all += line + "\n";
        return all;
    }

private:
    engine::UnixTime clockStart_;
    engine::Seconds jumped_{0};
    long frames_ = 0;
    std::vector<std::string> lines_;
};

// The title's start sign shows after 3 s; on a first run the touch plays the
// opening narration and the help pages before the main scene fades in. The
// narration's skip button and the help's arrows and close are tapped if they
// are on show.
inline void startFirstRun(ScriptWriter& script) {
    script.comment("the title, then the opening and the help of a first run");
    script.wait(3.2);
    script.tap(320, 480);
    for (int attempt = 0; attempt < 2; ++attempt) {
        script.wait(0.5);
        script.tapNodeIfAny("NarrationLayer/#3");
    }
    // Generous: a page may still be sliding when the next arrow is pressed.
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

// Turns the open story's pages to the last and closes it; a review prompt
// that follows is dismissed.
inline void readStory(ScriptWriter& script, int pages) {
    script.comment("read the story");
    for (int page = 1; page < pages; ++page) {
        script.tapNode("StoryLayer/#1");
        script.waitFrames(2);
    }
    script.tapNode("StoryLayer/#0");
    script.wait(0.5);
    script.tapNodeIfAny("ReviewLayer/#2");
    script.wait(0.5);
}

enum class FoodTap {
    mustHit,  // every tap must find a food (the run knows the bar is not yet full)
    ifAny,    // taps past a full bar find nothing and do nothing
};

// Feeds `foods` foods, one every 0.6 s (the creature may eat again from
// 0.5 s on); after every six the clock moves five minutes on so all of them
// are back. An eaten food returns a minute later and returns queue 5 s apart
// after the latest one handed out, which may still lie ahead from the form
// before; five minutes is past any such queue. Returns the wall-clock second
// at which each food was eaten, 0.1 s after its tap.
inline std::vector<engine::UnixTime> feed(ScriptWriter& script, int foods, FoodTap kind) {
    constexpr long kEatDelayFrames = 6;
    constexpr long kBetweenTapsFrames = 36;
    constexpr long kBackFrames = 6;
    constexpr long kAllBackSeconds = 300;
    std::vector<engine::UnixTime> eatenAt;
    script.comment("feed " + std::to_string(foods) + " foods");
    for (int food = 0; food < foods; ++food) {
        if (food > 0 && food % 6 == 0) {
            script.moveClock(kAllBackSeconds);
            script.waitFrames(kBackFrames);
        }
        if (kind == FoodTap::mustHit) {
            script.tapNode("FoodLayer/Sprite");
        } else {
            script.tapNodeIfAny("FoodLayer/Sprite");
        }
        eatenAt.push_back(script.nowAfter(kEatDelayFrames));
        script.waitFrames(kBetweenTapsFrames);
    }
    return eatenAt;
}

// From the last food's tap: "ENDPREY" at 0.5 s, the walk on the next frame,
// the evolution dialog 2.5 s later, its card 8 s after that.
inline constexpr double kDialogAfterLastTap = 0.5 + 1.0 / kFramesPerSecond + 2.5;
inline constexpr double kCardAfterDialog = 8.0;

// Closes the evolution card once it is up and reads the new form's story.
inline void closeEvolutionAndReadStory(ScriptWriter& script, int newFormPages) {
    script.tapNode("EvolutionLayer/#0");
    script.wait(0.5);
    readStory(script, newFormPages);
}

// At form 9 the walk ends in the question: its intro pages, then the answer
// leading to `finalForm`; the evolution card into that form follows.
inline void answerQuestion(ScriptWriter& script, int introPages, int finalForm) {
    script.comment("answer the question: form " + std::to_string(finalForm));
    for (int page = 0; page < introPages; ++page) {
        script.tapNode("SelectLayer/#2");
        script.waitFrames(2);
    }
    script.tapNode("SelectLayer/#" + std::to_string(1000 + finalForm));
}

// From a final form's last food to the end of its ending: the walk, the
// form's narration, 5 s of black, and at most the grand ending's narration
// and 5 s more. A story waiting for the player is all that can follow.
inline constexpr double kEndingAfterLastTap = 260;

// Feeds every form of one play-through from form 1 (whose story has been
// read) to `finalForm`'s ending, answering the question with `finalForm`;
// gains are doubled after the first ending. `duringEnding(seconds)` may add
// commands at that many seconds after the final form's last food, in order.
template <class DuringEnding>
void playThrough(ScriptWriter& script, const Content& content, int finalForm, bool doubled,
                 DuringEnding duringEnding) {
    for (int form = 1; form <= 9; ++form) {
        feed(script, content.foodsFor(form, doubled), FoodTap::ifAny);
        if (form == 9) {
            script.wait(kDialogAfterLastTap + 0.5);
            answerQuestion(script, content.questionPages(), finalForm);
            script.wait(0.5);
        }
        script.wait(kDialogAfterLastTap + kCardAfterDialog + 0.5);
        closeEvolutionAndReadStory(script, content.pages(form == 9 ? finalForm : form + 1));
    }
    feed(script, content.foodsFor(finalForm, doubled), FoodTap::ifAny);
    script.comment("the ending of form " + std::to_string(finalForm));
    double waited = 0;
    duringEnding([&](double at, const std::string& command) {
        script.wait(at - waited);
        waited = at;
        script.command(command);
    });
    script.wait(kEndingAfterLastTap - waited);
    readStory(script, content.pages(1));
}

// A whole play-through from a fresh store to `lastForm`: the first run's
// title, form 1's story, then for each form the foods its bar needs at the
// plain gain (the awake spells only bring the evolution sooner, and taps
// past a full bar do nothing), the evolution card closed and the new form's
// story read, and the store dumped to `storeFileFor(new form)`.
template <class StoreFile>
std::string autoplay(const Content& content, engine::UnixTime clockStart, int lastForm, StoreFile storeFileFor) {
    ScriptWriter script(clockStart);
    startFirstRun(script);
    readStory(script, content.pages(1));
    for (int form = 1; form < lastForm; ++form) {
        feed(script, content.foodsFor(form), FoodTap::ifAny);
        script.wait(kDialogAfterLastTap + kCardAfterDialog + 0.5);
        closeEvolutionAndReadStory(script, content.pages(form + 1));
        script.command("store " + storeFileFor(form + 1));
    }
    script.command("quit");
    return script.text();
}

}  // namespace play_script
