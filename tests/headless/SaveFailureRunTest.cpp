// A run whose saves fail (the disk full) goes on with its state in memory,
// shows the notice above the scene and ends with exit code 3 and a line
// naming the failure, never 0 as if all were well.
#include "support/GameRunner.h"

#include "support/ScratchFiles.h"
#include "support/PlayScript.h"

#include "support/JsonRead.h"
#include "support/TreeDump.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace headless {
using namespace testsupport;
namespace {

// Room for the journal's 32 KiB index file and a few saves, not for the
// first form's play.
constexpr long kFileSizeLimit = 36 * 1024;

TEST(SaveFailureRun, AFullDiskShowsTheNoticeAndEndsTheRunWithThree) {
    ScratchFolder folder;
    const std::filesystem::path dataDir = folder.path() / "data";
    const play_script::Content content(POMEREL_RESOURCES);
    ASSERT_TRUE(content.loaded());
    const std::filesystem::path tree = folder.path() / "tree.fifo";
    ASSERT_EQ(::mkfifo(tree.c_str(), 0600), 0);
    play_script::ScriptWriter script(engine::UnixTime{1'700'000'000});
    play_script::startFirstRun(script);
    play_script::readStory(script, content.pages(1));
    play_script::feed(script, content.foodsFor(1), play_script::FoodTap::ifAny);
    script.command("tree " + tree.string());
    writeFile(folder.path() / "second.txt", script.text());
    std::vector<std::string> second = headlessArgs(dataDir);
    second.insert(second.end(), {"--script", (folder.path() / "second.txt").string()});
    RunOptions options;
    options.fileSizeLimit = kFileSizeLimit;
    RunningPomerel game(second, options);
    const std::optional<std::string> dump = game.readFifo(tree);
    const RunResult result = game.finish();
    ASSERT_TRUE(dump) << result.err;

    EXPECT_EQ(result.exitCode, 3) << result.err;
    EXPECT_NE(result.err.find("could not be saved"), std::string::npos) << result.err;
    std::string error;
    const std::optional<engine::Value> parsedOrNot = testsupport::parseJson(*dump, &error);
    ASSERT_TRUE(parsedOrNot) << error;
    const engine::Value& parsed = *parsedOrNot;
    const engine::Value& overlay = parsed["overlay"];
    EXPECT_EQ(overlay["class"].asString(), "NoticeLayer");
    const testsupport::FoundNode notice = testsupport::findNode(overlay, "SaveNoticeLayer");
    ASSERT_NE(notice.node, nullptr);
    EXPECT_TRUE(notice.onScreen);
    EXPECT_NE(dump->find("保存できません"), std::string::npos);
}

}  // namespace
}  // namespace headless
