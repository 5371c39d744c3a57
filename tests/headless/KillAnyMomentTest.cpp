// A kill at any moment loses nothing that was saved: the game plays a script
// that dumps the saved state after every food, is killed with SIGKILL at a
// random moment, dozens of times, and each time the database passes SQLite's
// integrity check and holds at least the progress of the last dump written
// before the kill (the form, then the experience, never behind it). An
// import killed after each of its steps leaves the old save or the new one
// in place, never none.
#include "support/GameRunner.h"
#include "shell/GameApp.h"

#include "support/PlayScript.h"
#include "support/JsonRead.h"
#include "save/SaveKeys.h"

#include "desktop/SaveTransfer.h"
#include "engine/storage/KeyValueStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <random>
#include <sstream>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace headless {
using namespace testsupport;
namespace {

constexpr int kKills = 30;
constexpr int kLastForm = 4;

struct Progress {
    std::int64_t form = 0;
    double experience = 0;
    bool operator<(const Progress& other) const {
        return form != other.form ? form < other.form : experience < other.experience;
    }
};

// The script: the first run, then every food of forms 1 to kLastForm, with a
// dump of the saved state after each.
std::string playScript(const play_script::Content& content, const std::filesystem::path& folder, int* dumps) {
    const auto dump = [&](int number) {
        return "store " + (folder / ("dump-" + std::to_string(number) + ".json")).string();
    };
    play_script::ScriptWriter script(engine::UnixTime{1'700'000'000});
    play_script::startFirstRun(script);
    play_script::readStory(script, content.pages(1));
    *dumps = 0;
    for (int form = 1; form < kLastForm; ++form) {
        const int foods = content.foodsFor(form);
        for (int food = 0; food < foods; ++food) {
            if (food > 0 && food % 6 == 0) {
                script.moveClock(300);
                script.waitFrames(6);
            }
            play_script::feed(script, 1, play_script::FoodTap::ifAny);
            script.command(dump((*dumps)++));
        }
        script.wait(play_script::kDialogAfterLastTap + play_script::kCardAfterDialog + 0.5);
        play_script::closeEvolutionAndReadStory(script, content.pages(form + 1));
        script.command(dump((*dumps)++));
    }
    return script.text();
}

// The progress in the last whole dump of the run, if any.
std::optional<Progress> lastDumped(const std::filesystem::path& folder, int dumps) {
    for (int i = dumps - 1; i >= 0; --i) {
        const std::filesystem::path file = folder / ("dump-" + std::to_string(i) + ".json");
        if (!std::filesystem::exists(file)) continue;
        const std::optional<engine::Value> json = testsupport::parseJson(readFile(file));
        if (!json) continue;  // killed while writing it
        return Progress{(*json)[SaveKeys::form().key()]["value"].asInt(),
                        (*json)[SaveKeys::experience().key()]["value"].asReal()};
    }
    return std::nullopt;
}

// As the next start sees the file: a kill in the store's first moments (before
// it switches to WAL) can leave a hot rollback journal, which only a
// connection that may write rolls back; a read-only one refuses the file.
std::string integrityOf(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    std::string answer = "cannot open";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* check = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr) == SQLITE_OK &&
            sqlite3_step(check) == SQLITE_ROW) {
            answer = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        }
        sqlite3_finalize(check);
    }
    if (answer == "cannot open") answer += std::string(": ") + sqlite3_errmsg(db);
    sqlite3_close(db);
    return answer;
}

TEST(KillAnyMoment, NothingSavedIsLostAndTheDatabaseStaysSound) {
    const play_script::Content content(POMEREL_RESOURCES);
    ASSERT_TRUE(content.loaded());
    ScratchFolder folder;
    int dumps = 0;
    writeFile(folder.path() / "play.txt", playScript(content, folder.path(), &dumps));
    const std::filesystem::path dataDir = folder.path() / "data";
    std::vector<std::string> args = headlessArgs(dataDir);
    args.insert(args.end(), {"--script", (folder.path() / "play.txt").string()});

    // One whole run first: how long the play takes on this machine.
    const auto started = std::chrono::steady_clock::now();
    {
        RunningPomerel whole(args);
        ASSERT_EQ(whole.finish().exitCode, 0);
    }
    const auto length = std::chrono::steady_clock::now() - started;
    std::filesystem::remove_all(dataDir);

    // A moment anywhere in the run, the start-up included. The kill lands on
    // whatever frame the game is in; the wall clock only picks it.
    std::mt19937 chance(20261224);
    std::uniform_int_distribution<long> moment(0,
                                               std::chrono::duration_cast<std::chrono::microseconds>(length).count());
    std::uniform_int_distribution<int> dumpAfter(0, 1 << 20);
    int killsAfterADump = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        std::filesystem::remove_all(dataDir);  // each run from a fresh store
        for (int i = 0; i < dumps; ++i)
            std::filesystem::remove(folder.path() / ("dump-" + std::to_string(i) + ".json"));
        RunningPomerel game(args, RunOptions{});
        if (kill % 2 == 0) {
            std::this_thread::sleep_for(std::chrono::microseconds(moment(chance)));
        } else {
            // Half the kills land just after a dump somewhere in the play, so
            // the play is covered however busy the machine is.
            const std::filesystem::path awaited =
                folder.path() / ("dump-" + std::to_string(dumpAfter(chance) % dumps) + ".json");
            const auto giveUp = std::chrono::steady_clock::now() + 4 * length + std::chrono::seconds(2);
            while (!std::filesystem::exists(awaited) && std::chrono::steady_clock::now() < giveUp) {
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
        }
        game.signal(SIGKILL);
        game.finish();
        const std::optional<Progress> dumped = lastDumped(folder.path(), dumps);

        const std::filesystem::path file = dataDir / "pomerel.db";
        if (!std::filesystem::exists(file)) {
            EXPECT_FALSE(dumped) << "a dump was written, so the store was";
            continue;
        }
        EXPECT_EQ(integrityOf(file), "ok");
        // The next start opens it as it is: nothing set aside, the progress there.
        auto store = engine::KeyValueStore::open(file, 0, GameApp::settings().storeApplicationId);
        ASSERT_NE(store, nullptr);
        const Progress held{store->getInt(SaveKeys::form().key()), store->getFloat(SaveKeys::experience().key())};
        store.reset();
        for (const auto& entry : std::filesystem::directory_iterator(dataDir)) {
            EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos) << entry.path();
        }
        if (dumped) {
            ++killsAfterADump;
            EXPECT_FALSE(held < *dumped) << "form " << held.form << " exp " << held.experience
                                         << " is behind the dump's form " << dumped->form << " exp "
                                         << dumped->experience;
        }
    }
    // The moments spread over the play, not only over the start-up.
    EXPECT_GE(killsAfterADump, kKills / 2);
}

// A save the game left behind when it was killed: form 3, with its last
// flushes still in the journal beside the file.
void killedGamesSave(const std::filesystem::path& dataDir) {
    std::filesystem::create_directories(dataDir);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto store = engine::KeyValueStore::open(dataDir / "pomerel.db", 0, GameApp::settings().storeApplicationId);
        if (!store) ::_exit(1);
        store->setBool(SaveKeys::firstRunDone().key(), true);
        store->setInt(SaveKeys::form().key(), 3);
        store->flush();
        ::_exit(std::filesystem::exists(dataDir / "pomerel.db-wal") ? 0 : 2);  // no close: the journal stays
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// Runs the import of `file` into `dataDir` in a child process, killed with
// SIGKILL as soon as the import reaches `step` (none: it runs to its end).
int importKilledAt(const std::filesystem::path& dataDir, const std::filesystem::path& file,
                   std::optional<desktop::SaveTransfer::ImportStep> step) {
    const pid_t child = ::fork();
    if (child == 0) {
        std::ostringstream said;
        const int code = desktop::SaveTransfer::importFrom(dataDir, file, said, [&](desktop::SaveTransfer::ImportStep at) {
            if (step && at == *step) ::raise(SIGKILL);
        });
        ::_exit(code);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

std::vector<std::string> namesIn(const std::filesystem::path& dataDir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dataDir)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(KillAnyMoment, AnImportKilledAtAnyStepLeavesAWholeSave) {
    using Step = desktop::SaveTransfer::ImportStep;
    const struct {
        const char* name;
        std::optional<Step> step;
        std::int64_t form;  // of the save in place after the kill
    } cases[] = {
        {"new save written", Step::newSaveWritten, 3},
        {"old save settled", Step::oldSaveSettled, 3},
        {"backup written", Step::backupWritten, 3},
        {"swapped", Step::swapped, 9},
        {"not killed", std::nullopt, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder folder;
        const std::filesystem::path dataDir = folder.path() / "data";
        killedGamesSave(dataDir);
        const std::filesystem::path save = folder.path() / "form9.json";
        writeFile(save, R"({"N789": {"type": "bool", "value": true}, "O7ES": {"type": "int", "value": 9}})");

        EXPECT_EQ(importKilledAt(dataDir, save, c.step), c.step ? 128 + SIGKILL : 0);
        // The next start finds a whole save in place: the old one or the new.
        const std::filesystem::path file = dataDir / "pomerel.db";
        ASSERT_TRUE(std::filesystem::exists(file)) << "no save in place";
        EXPECT_EQ(integrityOf(file), "ok");
        {
            auto store = engine::KeyValueStore::open(file, 0, GameApp::settings().storeApplicationId);
            ASSERT_NE(store, nullptr);
            EXPECT_EQ(store->getInt(SaveKeys::form().key()), c.form);
            EXPECT_TRUE(store->getBool(SaveKeys::firstRunDone().key()));
        }
        // Every backup written is the old save, whole.
        for (const std::string& name : namesIn(dataDir)) {
            EXPECT_EQ(name.find("corrupt"), std::string::npos) << name;
            if (name.find(".backup-") == std::string::npos || name.ends_with("-wal") || name.ends_with("-shm")) continue;
            auto backup = engine::KeyValueStore::open(dataDir / name, 0, GameApp::settings().storeApplicationId);
            ASSERT_NE(backup, nullptr) << name;
            EXPECT_EQ(backup->getInt(SaveKeys::form().key()), 3) << name;
        }
        // The import run again finishes the job, leaving nothing of the cut one.
        ASSERT_EQ(importKilledAt(dataDir, save, std::nullopt), 0);
        for (const std::string& name : namesIn(dataDir)) {
            EXPECT_EQ(name.find(".importing"), std::string::npos) << name;
            EXPECT_EQ(name.find(".new-"), std::string::npos) << name;
        }
        auto store = engine::KeyValueStore::open(file, 0, GameApp::settings().storeApplicationId);
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->getInt(SaveKeys::form().key()), 9);
    }
}

}  // namespace
}  // namespace headless
