// The whole road from a fresh store to form 9, played inside this process by
// the same headless driver the executable uses: taps and clock moves only,
// the saved state checked after each evolution. Being a unit test it also
// runs under AddressSanitizer and UBSan, so the play-through is checked for
// leaks and undefined behaviour as well.
#include "support/CreatureWorld.h"
#include "support/AutoplayChecks.h"
#include "support/PlayScript.h"

#include "shell/GameApp.h"

#include "engine/platform/HeadlessDriver.h"
#include "engine/platform/Script.h"
#include "support/ScratchFiles.h"

#include <unistd.h>

#include <fstream>
#include <sstream>

namespace creature_test {
namespace {

constexpr int kLastForm = 9;

class AutoplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() / ("pomerel-creature-autoplay-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        if (HasFailure()) return;  // the script and the dumps stay for a look
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    // Runs `script` on a fresh in-memory store; the driver's exit code.
    int play(const std::string& script, std::string* errors) {
        engine::RuntimeOptions options;
        options.resources = POMEREL_RESOURCES;
        options.dataDir = std::nullopt;
        options.clockStart = kClockStart;
        options.seed = 1;
        options.mute = true;
        RecordingHost host;
        platform::Host::set(&host);
        int code = -1;
        {
            std::string error;
            std::unique_ptr<engine::Runtime> runtime = engine::Runtime::create(options, &error);
            if (!runtime) {
                platform::Host::set(nullptr);
                ADD_FAILURE() << error;
                return -1;
            }
            engine::ScriptParser::Result parsed = engine::ScriptParser::parse(script);
            if (parsed.error) {
                platform::Host::set(nullptr);
                ADD_FAILURE() << parsed.error->text();
                return -1;
            }
            GameApp app;
            if (app.onLaunched()) {
                engine::HeadlessDriver driver(*runtime, app, engine::ShellHooks{});
                std::ostringstream out;
                code = driver.run(parsed.commands, out);
                *errors = out.str();
            }
        }
        platform::Host::set(nullptr);
        return code;
    }

    std::filesystem::path folder;
};

TEST_F(AutoplayTest, FromAFreshStoreToFormNineByTapsAndClockMovesOnly) {
    const play_script::Content content(POMEREL_RESOURCES);
    ASSERT_TRUE(content.loaded()) << "the built lists are needed under " << POMEREL_RESOURCES;

    const std::string script = play_script::autoplay(content, kClockStart, kLastForm, [this](int form) {
        return (folder / ("store_form_" + std::to_string(form) + ".json")).string();
    });

    std::ofstream(folder / "autoplay.txt", std::ios::binary) << script;
    std::string errors;
    ASSERT_EQ(play(script, &errors), engine::kExitOk) << errors << "the script: " << (folder / "autoplay.txt");

    for (int form = 2; form <= kLastForm; ++form) {
        const engine::Value store = testsupport::readJsonFile(folder / ("store_form_" + std::to_string(form) + ".json"));
        play_script::expectStoreAfterEvolution(store, form, kClockStart);
    }
}

}  // namespace
}  // namespace creature_test
