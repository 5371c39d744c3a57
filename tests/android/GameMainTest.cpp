// The game's main on the phone, run here without a screen: the arguments the
// Java host hands it, and the refusals that end it cleanly with a line saying
// why (the screen itself is the phone's).
#include "android/GameArguments.h"

#include "support/ScratchFiles.h"

#include "engine/platform/ExitCodes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// C linkage makes this name match the game's entry point, so the last test can call it like a
// plain function.
extern "C" int SDL_main(int argc, char* argv[]);

namespace {

// Builds an argc and argv pair as a C main receives it. The pointers lead into the strings of
// words, so words must not change after construction, and a copy of this object would still point
// at the original's strings.
struct Arguments {
    std::vector<std::string> words;
    std::vector<char*> pointers;

    explicit Arguments(std::vector<std::string> given) : words(std::move(given)) {
        // The program's name takes argv[0], so the given words start at argv[1]. It has to go in
        // before the pointers are collected, since the insertion moves the strings.
        words.insert(words.begin(), "app_process");
        for (std::string& word : words) pointers.push_back(word.data());
        // argv ends with a null pointer that argc does not count: one given word makes two words,
        // three pointers and an argc of 2.
        pointers.push_back(nullptr);
    }
    int argc() const { return static_cast<int>(words.size()); }
    char** argv() { return pointers.data(); }
};

struct ArgumentsCase {
    std::vector<std::string> given;
    const char* dataDir;
    const char* resources;
    const char* error;  // a piece of the refusal; "" when accepted
};

TEST(GameArguments, TheTwoFoldersAndThePhonesLanguageInAnyOrderEachOnceAndNothingElse) {
    const ArgumentsCase cases[] = {
        {{"--data-dir", "/files/save", "--resources", "/files/Resources"}, "/files/save", "/files/Resources", ""},
        {{"--resources", "/r", "--data-dir", "/d"}, "/d", "/r", ""},
        {{}, "", "", "--data-dir"},
        {{"--data-dir", "/d"}, "", "", "--resources"},
        {{"--data-dir"}, "", "", "without its folder"},
        {{"--data-dir", "", "--resources", "/r"}, "", "", "without its folder"},
        {{"--data-dir", "/d", "--data-dir", "/e", "--resources", "/r"}, "", "", "twice"},
        {{"--headless"}, "", "", "unknown argument \"--headless\""},
        {{"--locale", "en-GB", "--data-dir", "/d", "--resources", "/r"}, "/d", "/r", ""},
        {{"--data-dir", "/d", "--resources", "/r", "--locale"}, "", "", "--locale without its language tag"},
        {{"--locale", "ja", "--locale", "en", "--data-dir", "/d", "--resources", "/r"}, "", "", "--locale twice"},
    };
    for (const ArgumentsCase& c : cases) {
        Arguments arguments(c.given);
        const GameArguments parsed = GameArguments::parse(arguments.argc(), arguments.argv());
        // A refused case expects both folders empty, even when one was given properly: "--data-dir
        // /d" alone must not leave "/d" behind.
        EXPECT_EQ(parsed.dataDir, c.dataDir) << testing::PrintToString(c.given);
        EXPECT_EQ(parsed.resources, c.resources) << testing::PrintToString(c.given);
        // Searching for an empty piece would succeed in any text, so an accepted case compares the
        // whole error with "" instead.
        if (*c.error) {
            EXPECT_NE(parsed.error.find(c.error), std::string::npos) << parsed.error;
        } else {
            EXPECT_EQ(parsed.error, "");
        }
    }
}

struct LocaleCase {
    const char* tag;
    Language language;
};

TEST(GameArguments, ThePhonesLanguageTagGivesTheLanguageOfAPlayerWhoChoseNone) {
    // An empty tag and an unlisted language differ: "" gives Japanese, while "fr-FR" gives
    // English.
    const LocaleCase cases[] = {
        {"ja-JP", Language::japanese}, {"ja", Language::japanese},  {"en-US", Language::english},
        {"fr-FR", Language::english},  {"", Language::japanese},
    };
    for (const LocaleCase& c : cases) {
        GameArguments arguments;
        // Set directly, so this test covers the choice of language apart from the parsing.
        arguments.locale = c.tag;
        EXPECT_EQ(arguments.language(), c.language) << '"' << c.tag << '"';
    }
}

struct MainCase {
    const char* what;
    std::vector<std::string> given;
    int code;
    const char* said;
};

TEST(GameMain, RefusesWhatItCannotRunOnWithALineAndItsExitCode) {
    testsupport::ScratchFolder folder("pomerel-main");
    const std::string save = (folder / "save").string();
    // Each case gets further than the one before: the first lacks its arguments, the second names
    // a resources folder without the game's content, and the third has real resources and is
    // expected to stop for want of a display.
    const MainCase cases[] = {
        {"no arguments", {}, engine::kExitBadInput, "--data-dir"},
        {"a folder without the game's lists", {"--data-dir", save, "--resources", folder.path().string()},
         engine::kExitFailure, "holds no content of the game"},
        {"no screen to draw on", {"--data-dir", save, "--resources", POMEREL_RESOURCES}, engine::kExitFailure,
         "no display"},
    };
    for (const MainCase& c : cases) {
        Arguments arguments(c.given);
        // The capture must start before the call and be collected before the next round, as
        // GoogleTest allows only one capture of stderr at a time.
        testing::internal::CaptureStderr();
        const int code = SDL_main(arguments.argc(), arguments.argv());
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(code, c.code) << c.what;
        EXPECT_NE(log.find(c.said), std::string::npos) << c.what << ": " << log;
        // Position 0 means the prefix must be the very first output; any line printed ahead of it
        // fails the case.
        EXPECT_EQ(log.find("pomerel: "), 0u) << "the game's own log prefix: " << log;
    }
}

}  // namespace
