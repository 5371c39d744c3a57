// The built game played from a fresh store to form 9 by taps and clock moves
// only, the saved state checked after each evolution. The script is written
// from the content's numbers and kept in the output folder, so the same run
// can be watched by hand:
//   build/pomerel --headless --data-dir /tmp/p --clock 1780000000 --seed 1
//       --script build/test-output/headless_play/autoplay/script.txt
#include "PlayRun.h"

#include "support/AutoplayChecks.h"
#include "support/PlayScript.h"

#include <gtest/gtest.h>

namespace play_test {
namespace {

constexpr int kLastForm = 9;

TEST(AutoplayRunTest, FromAFreshStoreToFormNine) {
    const play_script::Content content(POMEREL_RESOURCES);
    ASSERT_TRUE(content.loaded()) << "the built lists are needed under " << POMEREL_RESOURCES;
    PlayRun run("autoplay");
    const std::string script = play_script::autoplay(content, kClockStart, kLastForm, [](int form) {
        return "store_form_" + std::to_string(form) + ".json";
    });
    ASSERT_EQ(run.play(script), 0) << run.errors();
    for (int form = 2; form <= kLastForm; ++form)
        play_script::expectStoreAfterEvolution(run.json("store_form_" + std::to_string(form) + ".json"), form,
                                               kClockStart);
}

}  // namespace
}  // namespace play_test
