// The whole game played from a fresh store by taps and clock moves only:
// three play-throughs to the grand ending, every dialog of the game opened
// on the way and seen in a tree dump while it shows, not one line
// about missing or unreadable content on stderr, and the store checked after
// each ending. The script is written by WholeGameScript.h; the script tool
// writes the same one to replay by hand (see docs/performance.md).
#include "EndingRecorded.h"
#include "PlayRun.h"
#include "WholeGameScript.h"

#include <gtest/gtest.h>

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
    for (const char* word : {"missing", "could not", "unreadable", "failed", "refused"}) {
        lines.clear();
        lines.seekg(0);
        while (std::getline(lines, line))
            if (line.find(word) != std::string::npos) found += line + "\n";
    }
    return found;
}

TEST(WholeGameRunTest, ThreePlayThroughsOpenEveryDialogAndReachTheGrandEnding) {
    const play_script::Content content(POMEREL_RESOURCES);
    ASSERT_TRUE(content.loaded()) << "the built lists are needed under " << POMEREL_RESOURCES;

    PlayRun run("whole_game");
    ASSERT_EQ(run.play(whole_game::wholeGame(content, kClockStart)), 0) << run.errors();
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

}  // namespace
}  // namespace play_test
