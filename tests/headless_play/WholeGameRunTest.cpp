// The whole game played from a fresh store by taps and clock moves only:
// three play-throughs to the grand ending, every dialog of the game opened
// on the way and seen in a tree dump while it shows, not one line
// about missing or unreadable content on stderr, and the store checked after
// each ending. The script is written by WholeGameScript.h; the script tool
// writes the same one to replay by hand (see docs/performance.md). The game
// is played in Japanese and again in English: the English run shows no
// Japanese text in any dump and sends none to the host (its reminders and
// the store page are English), and
// leaves the same saved state after each ending as the Japanese one.
#include "EndingRecorded.h"
#include "PlayRun.h"
#include "WholeGameScript.h"

#include "support/JapaneseText.h"
#include "support/ScratchFiles.h"
#include "support/TreeDump.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

namespace play_test {
namespace {

// The lines the engine writes when a picture, sheet, frame, list, font or
// sound cannot be found or read.
std::string contentLines(const std::string& errors) {
    std::istringstream lines(errors);
    std::string line;
    std::string found;
    for (const char* word : {"missing", "could not", "unreadable", "failed", "refused", "has no"}) {
        lines.clear();
        lines.seekg(0);
        while (std::getline(lines, line))
            if (line.find(word) != std::string::npos) found += line + "\n";
    }
    return found;
}

// Plays the whole game with `flags` and checks what every run must show.
void playWholeGame(PlayRun& run, const std::vector<std::string>& flags) {
    const play_script::Content content(POMEREL_RESOURCES);
    ASSERT_TRUE(content.loaded()) << "the built lists are needed under " << POMEREL_RESOURCES;
    ASSERT_EQ(run.play(whole_game::wholeGame(content, kClockStart), flags), 0) << run.errors();
    EXPECT_EQ(contentLines(run.errors()), "");

    for (const whole_game::DialogShown& dialog : whole_game::dialogsShown())
        EXPECT_TRUE(shownInTree(run.json(dialog.treeFile), dialog.className))
            << dialog.className << " does not show in " << dialog.treeFile;
    const engine::Value replayed = run.json("album_replayed.json");
    EXPECT_FALSE(shownInTree(replayed, "NarrationLayer")) << "the replayed narration ends";
    EXPECT_FALSE(shownInTree(replayed, "AlbumLayer")) << "the album closes with its narration";

    for (int finalForm : whole_game::kFinalForms) {
        SCOPED_TRACE("after the ending of form " + std::to_string(finalForm));
        expectEndingRecorded(run.json(whole_game::storeFileAfter(finalForm)), finalForm);
    }
}

TEST(WholeGameRunTest, ThreePlayThroughsOpenEveryDialogAndReachTheGrandEnding) {
    PlayRun run("whole_game");
    playWholeGame(run, {});
}

TEST(WholeGameRunTest, InEnglishNothingJapaneseShowsAndTheSavedStateIsTheSame) {
    PlayRun japanese("whole_game_ja");
    playWholeGame(japanese, {"--lang", "ja"});
    PlayRun english("whole_game_en");
    playWholeGame(english, {"--lang", "en", "--verbose"});

    int dumps = 0;
    for (const auto& entry : std::filesystem::directory_iterator(english.folder())) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() != ".json" || name.starts_with("after_")) continue;
        ++dumps;
        for (const testsupport::NodeText& shown : testsupport::everyText(english.json(name))) {
            EXPECT_EQ(testsupport::firstJapanese(shown.text), "") << name << " " << shown.where << ": " << shown.text;
        }
    }
    EXPECT_GE(dumps, static_cast<int>(whole_game::dialogsShown().size()));
    std::istringstream calls(english.hostCalls());
    for (std::string call; std::getline(calls, call);) {
        EXPECT_EQ(testsupport::firstJapanese(testsupport::withoutHashtags(call)), "") << call;
    }
    EXPECT_NE(english.hostCalls().find("showLocalNotification \"Pome"), std::string::npos) << "reminders in English";
    EXPECT_NE(english.hostCalls().find("&hl=en"), std::string::npos) << "the store's English page";

    for (int finalForm : whole_game::kFinalForms) {
        const std::string store = whole_game::storeFileAfter(finalForm);
        EXPECT_EQ(testsupport::readFile(english.file(store)), testsupport::readFile(japanese.file(store)))
            << store << ": the language changes no saved value";
    }
}

}  // namespace
}  // namespace play_test
