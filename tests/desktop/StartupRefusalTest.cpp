// A refused start says why on stderr, returns its exit code, and in a window
// run also shows a message box: a game started from a desktop menu has no
// terminal for the line.
#include "desktop/StartupRefusal.h"

#include "support/ScratchFiles.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using desktop::StartupRefusal;

TEST(StartupRefusal, AWindowRunShowsTheReasonInABoxAsWellAsOnStderr) {
    const std::string reason = "another copy of Pomerel is already using /home/p/.local/share/pomerel";
    for (const bool window : {true, false}) {
        SCOPED_TRACE(window ? "window" : "headless");
        std::vector<std::string> boxes;
        std::ostringstream errors;
        const int code = StartupRefusal::refuse(
            1, reason, window, errors,
            [&](const std::string& title, const std::string& text) { boxes.push_back(title + "|" + text); },
            "could not start");
        EXPECT_EQ(code, 1);
        EXPECT_EQ(errors.str(), "pomerel: " + reason + "\n");
        if (window) {
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0], "Pomerel|could not start\n\n" + reason);
        } else {
            EXPECT_TRUE(boxes.empty());
        }
    }
}

TEST(StartupRefusal, TheBoxSaysInBothLanguagesThatItCouldNotStartThenWhy) {
    const std::string text = StartupRefusal::boxText(StartupRefusal::couldNotStart(POMEREL_RESOURCES), "the reason");
    EXPECT_EQ(text.rfind("ぽめれるを起動できませんでした。\n", 0), 0u) << text;
    EXPECT_NE(text.find("Pomerel could not start."), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 12), "\n\nthe reason");
}

TEST(StartupRefusal, AContentFolderWithoutListsStillGetsASentence) {
    testsupport::ScratchFolder folder;
    EXPECT_EQ(StartupRefusal::couldNotStart(folder.path()), "Pomerel could not start.");
}

}  // namespace
