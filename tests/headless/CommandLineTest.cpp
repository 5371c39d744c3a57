// The executable's command line as a user meets it: help, version, and a
// clear refusal with exit code 2 for anything it does not understand.
#include "support/GameRunner.h"
#include "pomerel/Version.h"
#include "support/ScratchFiles.h"

#include <gtest/gtest.h>

#include <regex>

namespace headless {
using namespace testsupport;
namespace {

// Each phrase is looked up as a plain substring of standard output, so the help may be reordered
// or laid out anew without breaking this test, but a flag or key that is dropped or respelled
// fails under its own name.
TEST(CommandLine, HelpListsThePlayersFlagsAndKeys) {
    const RunResult run = runPomerel({"--help"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The trailing spaces matter in two entries: a bare "--" would be found inside "--help" and a
    // bare "M" inside other words, so "--  " and "M " only match where spaces follow, as in a
    // list's first column.
    const char* mentioned[] = {
        "-h, --help", "--help-scripts", "-V, --version", "--data-dir DIR", "--resources DIR", "--fullscreen",
        "--mute", "--volume N", "--reduced-flashing", "--seed N", "--verbose", "--report-startup", "--export-save FILE",
        "--import-save FILE", "--renderer NAME", "--  ", "F11", "Alt+Enter", "M ", "Esc", "Enter, Space",
        "Tab, Shift+Tab", "arrow keys", "Page Up, Page Down", "mouse wheel", "controller", "Exit codes",
        "--lang ja|en", "LC_ALL", "LC_MESSAGES", "LANG",
    };
    for (const char* text : mentioned) EXPECT_NE(run.out.find(text), std::string::npos) << text;
    // The script language has a help of its own.
    for (const char* text : {"tap-node QUERY", "--draw-every-frame", "F5"}) {
        // Here the search must fail: finding npos is the pass. A script command or developer key
        // that slips into the players' help is reported by its text.
        EXPECT_EQ(run.out.find(text), std::string::npos) << text;
    }
    // The short flag has to print the same text byte for byte, so the phrases need no second
    // check.
    EXPECT_EQ(runPomerel({"-h"}).out, run.out);
}

// Works like the test of the players' help, on the other text. "--seed N" is expected in both
// helps, because a seed is accepted with or without --headless.
TEST(CommandLine, ScriptsHelpListsTheHeadlessFlagsAndEveryScriptCommand) {
    const RunResult run = runPomerel({"--help-scripts"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const char* mentioned[] = {
        "--headless", "--script FILE", "--clock UNIX", "--seed N", "--draw-every-frame", "--reference-drawing",
        "--check-drawing",
        "wait S", "clock UNIX", "clock +S", "tap X Y", "press X Y", "release X Y", "drag X1 Y1 X2 Y2 S",
        "tap-node QUERY", "tap-node? QUERY", "background", "foreground", "host share-finished",
        "host app-finished", "key NAME", "shift+tab", "pagedown", "wheel NOTCHES", "pad BUTTON", "shot FILE",
        "tree FILE", "store FILE", "host FILE", "quit", "F5", "F6",
    };
    for (const char* text : mentioned) EXPECT_NE(run.out.find(text), std::string::npos) << text;
}

TEST(CommandLine, HelpWinsOverEverythingElseAndTouchesNothing) {
    ScratchFolder folder;
    // --version stands before --help, so taking whichever flag comes first would print the version
    // and fail. The data folder is named only to show below that it is not created.
    const RunResult run = runPomerel({"--version", "--help", "--data-dir", (folder / "data").string()});
    EXPECT_EQ(run.exitCode, 0);
    // This phrase is in the help but cannot be in the version output, which is a single "pomerel
    // x.y.z" line, so it tells which of the two was printed.
    EXPECT_NE(run.out.find("--help-scripts"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(folder / "data"));
    EXPECT_EQ(runPomerel({"--help-scripts", "--version"}).out, runPomerel({"--help-scripts"}).out);
}

TEST(CommandLine, VersionPrintsTheProgramAndItsVersion) {
    const RunResult run = runPomerel({"--version"});
    EXPECT_EQ(run.exitCode, 0);
    // regex_match has to cover the whole output, final newline included, so an extra line or a
    // suffix such as "1.2.3-beta" fails. The next check alone would accept any form of kVersion,
    // since the program and the test share that constant.
    EXPECT_TRUE(std::regex_match(run.out, std::regex("pomerel [0-9]+\\.[0-9]+\\.[0-9]+\n"))) << run.out;
    EXPECT_EQ(run.out, std::string("pomerel ") + pomerel::kVersion + "\n");
    EXPECT_EQ(runPomerel({"-V"}).out, run.out);
    EXPECT_EQ(runPomerel({"-V", "--"}).out, run.out) << "-- only ends the flags";
}

// After "--" nothing is a flag, and pomerel takes nothing but flags.
TEST(CommandLine, DoubleDashEndsTheFlags) {
    // The last argument of each list is the one to be refused. In the first, "--help" comes after
    // the end of the flags and is no longer a flag; in the second, the first "--" ends the flags
    // and the second is itself a stray argument. The vector type is spelled out because a
    // range-for cannot deduce it from nested braces.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--", "--help"}, std::vector<std::string>{"--mute", "--", "--"}}) {
        const RunResult run = runPomerel(args);
        EXPECT_EQ(run.exitCode, 2) << args.back();
        EXPECT_NE(run.err.find("unexpected argument \"" + args.back() + "\""), std::string::npos) << run.err;
        EXPECT_TRUE(run.out.empty());
    }
}

// The host's call log is for developers: --verbose shows it on stderr, the
// host FILE dump records every call either way.
TEST(CommandLine, HostCallLinesOnlyWithVerbose) {
    // Both rounds run the same script in a fresh folder, so --verbose is the only difference
    // between them.
    for (const bool verbose : {false, true}) {
        ScratchFolder folder;
        std::vector<std::string> args = headlessArgs(folder / "data");
        if (verbose) args.push_back("--verbose");
        // "-" makes the game read its script from standard input, which options.input fills below.
        args.insert(args.end(), {"--script", "-"});
        RunOptions options;
        options.input = "wait 1\nhost " + (folder / "host.json").string() + "\n";
        const RunResult run = runPomerel(args, options);
        // An assertion rather than an expectation: after a failed run the log and the dump would
        // say nothing about --verbose.
        ASSERT_EQ(run.exitCode, 0) << run.err;
        // Comparing with verbose checks both directions in one line: the call must show up with
        // the flag and must be absent without it.
        EXPECT_EQ(run.err.find("host: adInit") != std::string::npos, verbose) << run.err;
        EXPECT_NE(readFile(folder / "host.json").find("\"adInit\""), std::string::npos);
    }
}

TEST(CommandLine, TheInstalledDesktopEntryCarriesTheSameVersion) {
    const std::string entry = testsupport::readFile(POMEREL_DESKTOP_ENTRY);
    // The newlines on both sides pin the whole line. Without the last one, version 1.2.3 would
    // also be found in an entry that says 1.2.30.
    EXPECT_NE(entry.find(std::string("\nX-Pomerel-Version=") + pomerel::kVersion + "\n"), std::string::npos) << entry;
}

// Several rows sit on an edge. 4294967296 is 2^32, one more than 32 unsigned bits hold, and
// 32503680001 is one past the latest clock. 9223372036854775807 still fits a signed 64-bit number,
// so it gets the range message and not the one for "soon". The bad clock values come with
// --headless, as --clock without it is refused for that reason instead. "--data-dir" lacks a value
// while "--data-dir=" has an empty one, and each has its own message.
TEST(CommandLine, BadFlagsExitWithTwoAndPointToHelp) {
    const struct {
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {{"--bogus"}, "unknown flag --bogus"},
        {{"-x"}, "unknown flag -x"},
        {{"stray"}, "unexpected argument \"stray\""},
        {{"--seed"}, "--seed needs a value"},
        {{"--seed", "abc"}, "--seed needs a whole number"},
        {{"--seed", "-1"}, "--seed needs a whole number"},
        {{"--seed", "4294967296"}, "--seed needs a whole number"},
        {{"--headless", "--clock", "soon"}, "--clock needs whole Unix seconds"},
        {{"--headless", "--clock", "-5"}, "--clock needs whole Unix seconds"},
        {{"--headless", "--clock", "9223372036854775807"}, "from 0 to 32503680000"},
        {{"--headless", "--clock=32503680001"}, "from 0 to 32503680000"},
        {{"--data-dir"}, "--data-dir needs a value"},
        {{"--data-dir="}, "--data-dir needs a folder"},
        {{"--help=yes"}, "--help takes no value"},
        {{"-hV"}, "unknown flag -hV"},
        {{"--export-save", "x.json", "--verbose"}, "take only --data-dir"},
        {{"--script", "s.txt"}, "--script needs --headless"},
        {{"--clock", "1700000000"}, "--clock needs --headless"},
        {{"--draw-every-frame"}, "--draw-every-frame needs --headless"},
        {{"--check-drawing"}, "--check-drawing needs --headless"},
        {{"--renderer"}, "--renderer needs a value"},
        {{"--renderer", "fast"}, "--renderer needs auto, software or accelerated, not \"fast\""},
        {{"--lang"}, "--lang needs a value"},
        {{"--lang", "fr"}, "--lang needs ja (Japanese) or en (English), not \"fr\""},
        {{"--lang=EN"}, "--lang needs ja (Japanese) or en (English), not \"EN\""},
        {{"--lang", "en", "--export-save", "save.json"}, "--export-save and --import-save take only --data-dir"},
    };
    for (const auto& c : cases) {
        const RunResult run = runPomerel(c.args);
        EXPECT_EQ(run.exitCode, 2) << c.says;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("--help"), std::string::npos) << run.err;
        // The refusal belongs on standard error alone, so a caller that captures standard output
        // never takes it for a result.
        EXPECT_TRUE(run.out.empty()) << run.out;
    }
}

TEST(CommandLine, ValuesMayBeAttachedWithAnEqualsSign) {
    ScratchFolder folder;
    // "--resources=" and the macro are joined as adjacent string literals, which works only while
    // POMEREL_RESOURCES expands to a literal.
    const RunResult run = runPomerel({"--headless", "--resources=" POMEREL_RESOURCES,
                                      "--data-dir=" + (folder / "data").string(), "--seed=3", "--clock=1700000000"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The database in the named folder shows that the attached value was really used, not merely
    // accepted.
    EXPECT_TRUE(std::filesystem::exists(folder / "data" / "pomerel.db"));
}

TEST(CommandLine, SavesUnderXdgDataHomeWithoutADataDirFlag) {
    ScratchFolder folder;
    RunOptions options;
    options.env["XDG_DATA_HOME"] = (folder / "xdg").string();
    // The arguments are written out instead of coming from headlessArgs, which is given a data
    // folder; here the environment alone must decide where the save goes.
    const RunResult run = runPomerel({"--headless", "--resources", POMEREL_RESOURCES}, options);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(std::filesystem::exists(folder / "xdg" / "pomerel" / "pomerel.db"));
}

TEST(CommandLine, FallsBackToTheHomeFolderWhenXdgDataHomeIsUnsetOrRelative) {
    ScratchFolder folder;
    RunOptions options;
    // HOME points into the scratch folder too, so the fallback never reaches the home folder of
    // whoever runs the tests.
    options.env["HOME"] = (folder / "home").string();
    // The XDG base directory rules call for absolute paths, so a relative value counts as unset
    // and the save goes to .local/share under HOME.
    options.env["XDG_DATA_HOME"] = "relative/is/ignored";
    const RunResult run = runPomerel({"--headless", "--resources", POMEREL_RESOURCES}, options);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(std::filesystem::exists(folder / "home" / ".local" / "share" / "pomerel" / "pomerel.db"));
}

TEST(CommandLine, AWindowWithoutADisplayIsRefusedBeforeAnythingIsWritten) {
    ScratchFolder folder;
    RunOptions options;
    options.env["SDL_VIDEODRIVER"] = "dummy";  // SDL's stand-in that shows windows nowhere
    const RunResult run =
        runPomerel({"--resources", POMEREL_RESOURCES, "--data-dir", (folder / "data").string()}, options);
    // The exit code is 1 and not 2, because the flags were understood and only the surroundings do
    // not allow a window.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("no display to open a window on"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("--headless"), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(folder / "data"));
}

TEST(CommandLine, AContentFolderWithoutTheListsIsRefusedNamingIt) {
    ScratchFolder folder;
    std::filesystem::create_directories(folder / "empty" / "Lists");
    // One folder does not exist and the other has a Lists folder with nothing in it, so a check
    // that only looks for the folder would let the second through. Both rounds share one data
    // path, which must still be absent after each.
    for (const std::filesystem::path& resources : {folder / "nonexistent", folder / "empty"}) {
        const RunResult run = runPomerel(
            {"--headless", "--resources", resources.string(), "--data-dir", (folder / "data").string()});
        EXPECT_EQ(run.exitCode, 1) << run.err;
        EXPECT_NE(run.err.find(resources.string()), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("Lists/"), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find("missing image"), std::string::npos) << "refused before anything is looked up";
        EXPECT_FALSE(std::filesystem::exists(folder / "data")) << "nothing is written";
    }
}

// The rule runs one way only: script flags are refused without --headless, but window and sound
// flags do no harm with it, so one set of arguments can serve both kinds of run.
TEST(CommandLine, WindowFlagsAreAcceptedInAHeadlessRun) {
    ScratchFolder folder;
    const RunResult run = runPomerel({"--headless", "--fullscreen", "--mute", "--renderer", "software",
                                      "--resources", POMEREL_RESOURCES, "--data-dir", (folder / "data").string()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
}

}  // namespace
}  // namespace headless
