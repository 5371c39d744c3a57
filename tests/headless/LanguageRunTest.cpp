// The language a run speaks, as a player sets it: --lang for one run, else
// the language kept in settings.json, else the system locale (no locale at
// all is Japanese); the flag is never written, a language the game lacks in
// settings.json is damage, and a content folder without the English lists
// plays in Japanese with one line saying so. The settings overlay's title
// tells which language the run speaks.
#include "support/GameRunner.h"
#include "support/JsonRead.h"
#include "support/ScratchFiles.h"
#include "support/TreeDump.h"

#include <gtest/gtest.h>

namespace headless {
using namespace testsupport;
namespace {

namespace fs = std::filesystem;

// Opens the settings overlay on `data` and returns the title it shows
// ("設定" or "Settings"), or why the run failed.
std::string settingsTitle(const ScratchFolder& folder, const fs::path& data, const std::vector<std::string>& extra,
                          const RunOptions& options = {}, const fs::path& resources = POMEREL_RESOURCES,
                          std::string* errors = nullptr) {
    // Script and tree lie beside `data`, not in it, and each call writes the script anew, so one
    // scratch folder can serve several runs in turn.
    const fs::path tree = folder.path() / "settings.json.tree";
    writeFile(folder.path() / "script.txt", "wait 1\nkey escape\nwait 0.1\ntree " + tree.string() + "\n");
    // Spelled out here because headlessArgs names the built resources, while one test needs a
    // resource folder of its own.
    std::vector<std::string> args = {"--headless", "--resources", resources.string(), "--data-dir", data.string(),
                                     "--seed", "7", "--clock", "1700000000",
                                     "--script", (folder.path() / "script.txt").string()};
    args.insert(args.end(), extra.begin(), extra.end());
    const RunResult run = runPomerel(args, options);
    // Copied before the exit code is looked at, so the caller has stderr from a failed run too.
    if (errors) *errors = run.err;
    // Failures come back as text in place of a title: the caller's EXPECT_EQ then fails and prints
    // the reason, such as "exit 1: " and the run's stderr.
    if (run.exitCode != 0) return "exit " + std::to_string(run.exitCode) + ": " + run.err;
    const engine::Value dump = readJsonFile(tree);
    const FoundNode overlay = findNode(topScene(dump), "SettingsLayer");
    if (!overlay.node) return "no settings overlay";
    for (const char* title : {"設定", "Settings"})
        if (showsText(*overlay.node, title)) return title;
    return "no title";
}

RunOptions withLocale(const std::map<std::string, std::string>& variables) {
    RunOptions options;
    options.env = variables;
    return options;
}

TEST(LanguageRun, TheLocaleChoosesWhenNothingElseDoes) {
    // The last two rows set two variables that disagree, so a wrong precedence shows: LC_ALL=en_GB
    // with LANG=ja_JP expects "Settings", where LANG alone would give "設定". The German row shows
    // that a locale in neither of the two languages gives English, not the Japanese used for no
    // locale.
    const struct {
        const char* what;
        std::map<std::string, std::string> locale;
        const char* title;
    } cases[] = {
        {"no locale at all", {}, "設定"},
        {"a Japanese LANG", {{"LANG", "ja_JP.UTF-8"}}, "設定"},
        {"an English LANG", {{"LANG", "en_US.UTF-8"}}, "Settings"},
        {"another language", {{"LANG", "de_DE.UTF-8"}}, "Settings"},
        {"the C locale", {{"LANG", "C.UTF-8"}}, "設定"},
        {"LC_ALL over LANG", {{"LC_ALL", "en_GB.UTF-8"}, {"LANG", "ja_JP.UTF-8"}}, "Settings"},
        {"LC_MESSAGES over LANG", {{"LC_MESSAGES", "ja_JP.UTF-8"}, {"LANG", "en_US.UTF-8"}}, "設定"},
    };
    for (const auto& c : cases) {
        // A new folder for each case: no settings.json from an earlier one can decide the language
        // before the locale does.
        ScratchFolder folder;
        EXPECT_EQ(settingsTitle(folder, folder.path() / "data", {}, withLocale(c.locale)), c.title) << c.what;
    }
}

TEST(LanguageRun, TheFlagHoldsForOneRunOverTheSettingsAndTheLocale) {
    ScratchFolder folder;
    const fs::path data = folder.path() / "data";
    fs::create_directories(data);
    writeFile(data / "settings.json", R"({"language": "en"})");
    EXPECT_EQ(settingsTitle(folder, data, {}, withLocale({{"LANG", "ja_JP.UTF-8"}})), "Settings")
        << "the kept choice over the locale";
    // Both the kept choice and the locale say English here, so the Japanese title can come only
    // from the flag.
    EXPECT_EQ(settingsTitle(folder, data, {"--lang", "ja"}, withLocale({{"LANG", "en_US.UTF-8"}})), "設定")
        << "the flag over the kept choice";
    EXPECT_EQ(readJsonFile(data / "settings.json")["language"].asString(), "en") << "the flag is not written";
    // The flag in its one-word form, on a data folder without a settings.json; the next check is
    // that the run did not make one to keep the choice.
    EXPECT_EQ(settingsTitle(folder, folder.path() / "fresh", {"--lang=en"}), "Settings");
    EXPECT_FALSE(fs::exists(folder.path() / "fresh" / "settings.json"));
}

TEST(LanguageRun, AKeptLanguageTheGameLacksIsDamage) {
    ScratchFolder folder;
    const fs::path data = folder.path() / "data";
    fs::create_directories(data);
    writeFile(data / "settings.json", R"({"language": "fr", "muted": true})");
    std::string errors;
    // A title comes back only from a run that exits with 0, so this also checks that the damage is
    // reported without stopping the game.
    EXPECT_EQ(settingsTitle(folder, data, {}, withLocale({{"LANG", "en_US.UTF-8"}}), POMEREL_RESOURCES, &errors),
              "Settings")
        << "the locale decides once the file is set aside";
    EXPECT_NE(errors.find("settings.json is damaged (language must be \"ja\" or \"en\")"), std::string::npos) << errors;
}

TEST(LanguageRun, WithoutTheEnglishListsTheGamePlaysInJapaneseAndSaysSo) {
    ScratchFolder folder;
    const fs::path resources = folder.path() / "resources";
    const fs::path built = POMEREL_RESOURCES;
    fs::create_directories(resources / "Lists");
    for (const char* part : {"Images", "Sounds", "fonts"}) fs::create_directory_symlink(built / part, resources / part);
    // Only regular files directly in Lists are copied; the en subfolder is passed over, and that
    // is what takes English away. Lists is a real folder, not a link like the others, so that it
    // can differ from the built one.
    for (const auto& entry : fs::directory_iterator(built / "Lists")) {
        if (entry.is_regular_file()) fs::copy_file(entry.path(), resources / "Lists" / entry.path().filename());
    }
    std::string errors;
    EXPECT_EQ(settingsTitle(folder, folder.path() / "data", {"--lang", "en"}, {}, resources, &errors), "設定");
    EXPECT_NE(errors.find("holds no lists in \"en\" (Lists/en/"), std::string::npos) << errors;
    EXPECT_NE(errors.find("playing in Japanese"), std::string::npos) << errors;
}

}  // namespace
}  // namespace headless
