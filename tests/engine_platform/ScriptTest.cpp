// The headless script language: every command's shape, comments, queries
// that hold '#', and a clear message with the line number for every mistake.
#include "engine/platform/Script.h"

#include <gtest/gtest.h>

#include <sstream>

namespace engine {
namespace {

// Feeds script text to the parser and checks the command it gives or the error it reports. Single
// lines go to parseLine together with the line number to report and, if wanted, the shell's host
// events; the result holds a command, an error, or neither for blank and comment lines. Whole
// scripts go to parse, as a string or a stream, and an error anywhere leaves the command list
// empty. GoodLine and BadLine are rows for the parameterised tests, so a new command or message is
// covered by adding a row. No command is carried out here.
struct GoodLine {
    const char* text;
    ScriptVerb verb;
    // Fields a row leaves out keep these defaults and are compared all the same, so a command must
    // leave the values it does not use at zero or empty.
    std::int64_t frames = 0;
    std::int64_t seconds = 0;
    Point from{};
    Point to{};
    const char* argument = "";
};

// The host events a shell offers these scripts.
const ScriptParser::HostEventNames kHostEvents{"share-finished", "app-finished"};

class ScriptGoodLine : public ::testing::TestWithParam<GoodLine> {};

TEST_P(ScriptGoodLine, ParsesIntoItsCommand) {
    const GoodLine& expected = GetParam();
    // The 7 is an arbitrary line number that has to come back in the command.
    const ScriptParser::Line line = ScriptParser::parseLine(expected.text, 7, kHostEvents);
    ASSERT_FALSE(line.error) << line.error->text();
    // Has to stop the test on failure, because the command is dereferenced on the next line.
    ASSERT_TRUE(line.command);
    const ScriptCommand& command = *line.command;
    EXPECT_EQ(command.verb, expected.verb);
    EXPECT_EQ(command.line, 7);
    EXPECT_EQ(command.frames, expected.frames);
    EXPECT_EQ(command.seconds, expected.seconds);
    EXPECT_EQ(command.from, expected.from);
    EXPECT_EQ(command.to, expected.to);
    EXPECT_EQ(command.argument, expected.argument);
}

// Seconds become frames at 60 a second: 0.5 gives 30, 0.01 gives 0.6 and is rounded to 1, and
// 86400, the longest wait, gives 5184000. A plus sign turns clock from setting the time into
// moving it. The word after host is an event only if it matches a name in kHostEvents completely,
// so app-finished.json is a file. File names may contain spaces, and a carriage return at the end
// is ignored.
INSTANTIATE_TEST_SUITE_P(
    Commands, ScriptGoodLine,
    ::testing::Values(
        GoodLine{"wait 1", ScriptVerb::wait, 60},
        GoodLine{"wait 0.5", ScriptVerb::wait, 30},
        GoodLine{"wait 3.5", ScriptVerb::wait, 210},
        GoodLine{"wait 0", ScriptVerb::wait, 0},
        GoodLine{"wait 0.01", ScriptVerb::wait, 1},   // rounds to the nearest frame
        GoodLine{"wait 1e2", ScriptVerb::wait, 6000},
        GoodLine{"  wait\t2  ", ScriptVerb::wait, 120},
        GoodLine{"clock 1700000000", ScriptVerb::setClock, 0, 1700000000},
        GoodLine{"clock +3600", ScriptVerb::moveClock, 0, 3600},
        GoodLine{"clock 4102444800", ScriptVerb::setClock, 0, 4102444800},  // past 2038
        GoodLine{"clock 0", ScriptVerb::setClock, 0, 0},
        GoodLine{"clock 32503680000", ScriptVerb::setClock, 0, 32503680000},  // the latest: the year 3000
        GoodLine{"clock +32503680000", ScriptVerb::moveClock, 0, 32503680000},
        GoodLine{"wait 86400", ScriptVerb::wait, 5184000, 0},
        GoodLine{"tap 320 480", ScriptVerb::tap, 0, 0, {320, 480}},
        GoodLine{"tap 10.5 -3", ScriptVerb::tap, 0, 0, {10.5f, -3}},
        GoodLine{"press 1 2", ScriptVerb::press, 0, 0, {1, 2}},
        GoodLine{"release 3 4", ScriptVerb::release, 0, 0, {3, 4}},
        GoodLine{"drag 100 200 300 400 0.5", ScriptVerb::drag, 30, 0, {100, 200}, {300, 400}},
        GoodLine{"tap-node TitleScene", ScriptVerb::tapNode, 0, 0, {}, {}, "TitleScene"},
        GoodLine{"tap-node GameScene/MenuLayer#3", ScriptVerb::tapNode, 0, 0, {}, {}, "GameScene/MenuLayer#3"},
        GoodLine{"tap-node Menu#3 # the third button", ScriptVerb::tapNode, 0, 0, {}, {}, "Menu#3"},
        GoodLine{"tap-node #5", ScriptVerb::tapNode, 0, 0, {}, {}, "#5"},
        GoodLine{"tap-node? @pb_close.png", ScriptVerb::tapNodeIfAny, 0, 0, {}, {}, "@pb_close.png"},
        GoodLine{"tap-node @background/title2.png", ScriptVerb::tapNode, 0, 0, {}, {}, "@background/title2.png"},
        GoodLine{"background", ScriptVerb::background},
        GoodLine{"foreground", ScriptVerb::foreground},
        GoodLine{"host share-finished", ScriptVerb::hostEvent, 0, 0, {}, {}, "share-finished"},
        GoodLine{"host app-finished", ScriptVerb::hostEvent, 0, 0, {}, {}, "app-finished"},
        GoodLine{"host app-finished.json", ScriptVerb::host, 0, 0, {}, {}, "app-finished.json"},
        GoodLine{"host out/host.json", ScriptVerb::host, 0, 0, {}, {}, "out/host.json"},
        GoodLine{"shot title.png", ScriptVerb::shot, 0, 0, {}, {}, "title.png"},
        GoodLine{"shot my shots/title 1.png", ScriptVerb::shot, 0, 0, {}, {}, "my shots/title 1.png"},
        GoodLine{"tree tree.json # after the tap", ScriptVerb::tree, 0, 0, {}, {}, "tree.json"},
        GoodLine{"store store.json", ScriptVerb::store, 0, 0, {}, {}, "store.json"},
        GoodLine{"key escape", ScriptVerb::key, 0, 0, {}, {}, "escape"},
        GoodLine{"key return", ScriptVerb::key, 0, 0, {}, {}, "return"},
        GoodLine{"key shift+tab", ScriptVerb::key, 0, 0, {}, {}, "shift+tab"},
        GoodLine{"key pagedown", ScriptVerb::key, 0, 0, {}, {}, "pagedown"},
        GoodLine{"key f11", ScriptVerb::key, 0, 0, {}, {}, "f11"},
        GoodLine{"pad start", ScriptVerb::pad, 0, 0, {}, {}, "start"},
        GoodLine{"wheel -3", ScriptVerb::wheel},
        GoodLine{"quit", ScriptVerb::quit},
        GoodLine{"quit\r", ScriptVerb::quit}));

// GoodLine has no field for the notches, so its wheel row checks just the verb. These values are a
// negative one, a fraction and the upper limit of 100.
TEST(Script, TheWheelTakesNotchesEitherWay) {
    for (const auto& [text, notches] : {std::pair{"wheel -3", -3.0f}, std::pair{"wheel 0.5", 0.5f}, std::pair{"wheel 100", 100.0f}}) {
        const ScriptParser::Line line = ScriptParser::parseLine(text, 1);
        ASSERT_TRUE(line.command) << text;
        EXPECT_EQ(line.command->notches, notches) << text;
    }
}

TEST(Script, AHashStandingAloneStartsACommentButInsideAWordIsKept) {
    // A comment starts where the hash is a word by itself. In "tap-node #3 # the third" the first
    // hash is joined to the 3 and stays in the query, while the second has spaces around it and
    // ends the command.
    const struct {
        const char* text;
        const char* argument;  // null: the line is an error
    } cases[] = {
        {"tap-node Menu # 3", "Menu"},
        {"tap-node Menu #", "Menu"},
        {"tap-node Menu#3", "Menu#3"},
        {"tap-node #3", "#3"},
        {"tap-node #3 # the third", "#3"},
        {"shot #1.png", "#1.png"},
        {"tap-node Menu #3", nullptr},  // two words: a query has no spaces
    };
    for (const auto& c : cases) {
        const ScriptParser::Line line = ScriptParser::parseLine(c.text, 1);
        if (!c.argument) {
            // An error is required here, not just a missing command, since a comment line has no
            // command either.
            EXPECT_TRUE(line.error) << c.text;
            continue;
        }
        ASSERT_TRUE(line.command) << c.text << ": " << (line.error ? line.error->text() : "");
        EXPECT_EQ(line.command->argument, c.argument) << c.text;
    }
}

TEST(Script, HostEventsAreTheShellsAndAnyOtherWordIsADumpFile) {
    // No host events are passed, so a word that would be an event elsewhere is taken as a file
    // name.
    const ScriptParser::Line none = ScriptParser::parseLine("host share-finished", 1);
    ASSERT_TRUE(none.command);
    EXPECT_EQ(none.command->verb, ScriptVerb::host) << "a shell without host events has only the dump";
    EXPECT_EQ(none.command->argument, "share-finished");
    const ScriptParser::Line bare = ScriptParser::parseLine("host", 1);
    ASSERT_TRUE(bare.error);
    EXPECT_NE(bare.error->text().find("expected host FILE"), std::string::npos) << bare.error->text();
    // The usage message is put together from the event names passed in: with wake it offers both
    // forms, while above, without events, it offers only the file.
    const ScriptParser::Line one = ScriptParser::parseLine("host", 1, {"wake"});
    ASSERT_TRUE(one.error);
    EXPECT_NE(one.error->text().find("expected host wake or host FILE"), std::string::npos) << one.error->text();
}

TEST(Script, BlankAndCommentLinesAreNoCommands) {
    // At the start of a line the hash needs no space after it, so "#tap 1 2" is a comment,
    // although "#5" after tap-node is a query.
    for (const char* text : {"", "   ", "\t", "# a comment", "   # indented comment", "#tap 1 2", "#", "  #"}) {
        const ScriptParser::Line line = ScriptParser::parseLine(text, 1);
        EXPECT_FALSE(line.command) << text;
        EXPECT_FALSE(line.error) << text;
    }
}

// The expected message is only a part of the full text, so the wording around it can change
// without touching the row.
struct BadLine {
    const char* text;
    const char* messagePart;
};

class ScriptBadLine : public ::testing::TestWithParam<BadLine> {};

TEST_P(ScriptBadLine, NamesTheLineAndTheProblem) {
    const BadLine& bad = GetParam();
    // The 12 has to come back both as a number in the error and within the text.
    const ScriptParser::Line line = ScriptParser::parseLine(bad.text, 12, kHostEvents);
    EXPECT_FALSE(line.command);
    ASSERT_TRUE(line.error) << bad.text;
    EXPECT_EQ(line.error->line, 12);
    const std::string text = line.error->text();
    // Searching backwards from position 0 can only match at the very start, so this checks for a
    // prefix.
    EXPECT_EQ(text.rfind("script line 12: ", 0), 0u) << text;
    EXPECT_NE(text.find(bad.messagePart), std::string::npos) << text;
}

// Limits are tried just past their edge: 86400.1 for a wait, 32503680001 for the clock, 101 for
// the wheel. 9223372036854775807 fits in 64 bits and is refused for its range, while
// 99999999999999999999 does not fit and is refused as not being whole seconds. Command and key
// names are case-sensitive. A comment is removed before the words are counted, so "tree   # no
// file" lacks its file, but the #note after the tap is not a comment and counts as an extra word.
INSTANTIATE_TEST_SUITE_P(
    Mistakes, ScriptBadLine,
    ::testing::Values(
        BadLine{"jump 1 2", "unknown command \"jump\""},
        BadLine{"Wait 1", "unknown command \"Wait\""},
        BadLine{"wait", "expected wait SECONDS"},
        BadLine{"wait 1 2", "expected wait SECONDS"},
        BadLine{"wait soon", "\"soon\" is not a number of seconds"},
        BadLine{"wait -1", "cannot be negative"},
        BadLine{"wait 1s", "\"1s\" is not a number of seconds"},
        BadLine{"wait nan", "is not a number"},
        BadLine{"wait inf", "is not a number"},
        BadLine{"wait 1e300", "too large"},
        BadLine{"wait 1e9", "too large"},
        BadLine{"wait 86400.1", "too large"},
        BadLine{"drag 1 2 3 4 1e9", "too large"},
        BadLine{"clock 9223372036854775807", "outside 0 to 32503680000"},
        BadLine{"clock -9223372036854775808", "outside 0 to 32503680000"},
        BadLine{"clock -1", "outside 0 to 32503680000"},
        BadLine{"clock 32503680001", "outside 0 to 32503680000"},
        BadLine{"clock +9223372036854775807", "outside 0 to 32503680000"},
        BadLine{"clock 99999999999999999999", "is not whole seconds"},
        BadLine{"tap 1e30 2", "beyond ±1000000"},
        BadLine{"drag 0 0 0 -1e7 1", "beyond ±1000000"},
        BadLine{"clock", "expected clock UNIX"},
        BadLine{"clock 1.5", "is not whole seconds"},
        BadLine{"clock +", "is not whole seconds"},
        BadLine{"clock +-5", "is not whole seconds"},
        BadLine{"clock noon", "is not whole seconds"},
        BadLine{"tap 1", "expected tap X Y"},
        BadLine{"tap 1 2 3", "expected tap X Y"},
        BadLine{"tap x 2", "\"x\" is not a coordinate"},
        BadLine{"press 1 y", "\"y\" is not a coordinate"},
        BadLine{"release", "expected release X Y"},
        BadLine{"drag 1 2 3 4", "expected drag X1 Y1 X2 Y2 SECONDS"},
        BadLine{"drag 1 2 3 4 -1", "cannot be negative"},
        BadLine{"tap-node", "expected tap-node QUERY"},
        BadLine{"tap-node? ", "expected tap-node? QUERY"},
        BadLine{"tap-node Menu Layer", "a query has no spaces"},
        BadLine{"tap-node Menu#x", "bad query \"Menu#x\""},
        BadLine{"tap-node Menu#", "bad query"},
        BadLine{"tap-node A//B", "empty step"},
        BadLine{"tap-node A/", "empty step"},
        BadLine{"tap-node @", "no image name after '@'"},
        BadLine{"tap-node Menu@x.png", "image step"},
        BadLine{"background now", "expected background"},
        BadLine{"foreground 1", "expected foreground"},
        BadLine{"host", "expected host share-finished, host app-finished or host FILE"},
        BadLine{"shot", "expected shot FILE"},
        BadLine{"tree   # no file", "expected tree FILE"},
        BadLine{"store", "expected store FILE"},
        BadLine{"quit now", "expected quit"},
        BadLine{"tap 1 2 #note", "expected tap X Y"},
        BadLine{"key", "expected key escape, return, space, tab"},
        BadLine{"key enter", "not \"enter\""},
        BadLine{"key Return", "not \"Return\""},
        BadLine{"key f5", "not \"f5\""},
        BadLine{"pad x", "expected pad up, down, left, right, a, b or start, not \"x\""},
        BadLine{"wheel", "expected wheel NOTCHES"},
        BadLine{"wheel 0", "not a number of notches"},
        BadLine{"wheel 101", "not a number of notches"},
        BadLine{"wheel down", "not a number of notches"}));

TEST(Script, ABadLinesWordsAreShownWithControlBytesEscapedAndCut) {
    // The word contains the sequence that clears a terminal's screen, and a bell. Printed as they
    // are, these bytes would act on the terminal that shows the message.
    const ScriptParser::Line escaped = ScriptParser::parseLine("tap\x1b[2J\x07 1 2", 3);
    ASSERT_TRUE(escaped.error);
    const std::string text = escaped.error->text();
    EXPECT_EQ(text.find('\x1b'), std::string::npos) << "no raw escape byte reaches the terminal";
    EXPECT_EQ(text.find('\x07'), std::string::npos);
    // Control bytes are shown as a backslash, an x and two capital hex digits, and the printable
    // [2J between them stays as it is.
    EXPECT_NE(text.find("tap\\x1B[2J\\x07"), std::string::npos) << text;

    // The limit of 120 bytes applies to the whole message, including the line number in front,
    // although the word alone has 5000.
    const ScriptParser::Line longWord = ScriptParser::parseLine(std::string(5000, 'z') + " 1", 4);
    ASSERT_TRUE(longWord.error);
    EXPECT_LT(longWord.error->text().size(), 120u) << "the echo is cut";
    EXPECT_NE(longWord.error->text().find("…"), std::string::npos);

    // Cut inside a UTF-8 character: the echo still ends on whole characters.
    std::string japanese;
    // Each character takes three bytes, so the word has 120, enough to be cut.
    for (int i = 0; i < 40; ++i) japanese += "進";
    const ScriptParser::Line cut = ScriptParser::parseLine(japanese, 5);
    ASSERT_TRUE(cut.error);
    const std::string message = cut.error->message;
    const std::string beforeEllipsis = message.substr(0, message.find("…"));
    // The opening words and the quote take 17 bytes, and 17 % 3 is 2. Whole characters add three
    // bytes each, so the remainder stays 2 unless the cut split one.
    EXPECT_EQ(beforeEllipsis.size() % 3, std::string("unknown command \"").size() % 3) << message;
}

TEST(Script, AByteOrderMarkOnTheFirstLineIsAccepted) {
    // EF BB BF is the byte order mark that some editors put at the start of a UTF-8 file. It has
    // to be dropped there, or the first command would not be recognised.
    const ScriptParser::Result result = ScriptParser::parse("\xEF\xBB\xBFwait 1\nquit\n");
    ASSERT_FALSE(result.error) << result.error->text();
    ASSERT_EQ(result.commands.size(), 2u);
    EXPECT_EQ(result.commands[0].verb, ScriptVerb::wait);
    // Elsewhere it is no part of the language.
    const ScriptParser::Result later = ScriptParser::parse("wait 1\n\xEF\xBB\xBFquit\n");
    ASSERT_TRUE(later.error);
    // On a later line the mark stays part of the word, so quit is no longer a known command there.
    EXPECT_EQ(later.error->line, 2);
}

TEST(Script, WholeScriptKeepsLineNumbersAcrossCommentsAndBlanks) {
    const ScriptParser::Result result = ScriptParser::parse(
        "# start\n"
        "wait 3.5\n"
        "\n"
        "tap 320 480  # start the game\n"
        "tap-node? GameScene/MenuLayer#3\n"
        "quit\n");
    ASSERT_FALSE(result.error);
    ASSERT_EQ(result.commands.size(), 4u);
    EXPECT_EQ(result.commands[0].line, 2);
    EXPECT_EQ(result.commands[1].line, 4);
    EXPECT_EQ(result.commands[2].line, 5);
    EXPECT_EQ(result.commands[2].argument, "GameScene/MenuLayer#3");
    EXPECT_EQ(result.commands[3].verb, ScriptVerb::quit);
}

TEST(Script, FirstBadLineStopsTheWholeScriptBeforeAnythingRuns) {
    const ScriptParser::Result result = ScriptParser::parse("wait 1\ntap 1 2\nwiat 3\ntap 4\n");
    ASSERT_TRUE(result.error);
    EXPECT_EQ(result.error->line, 3);
    EXPECT_EQ(result.error->text(), "script line 3: unknown command \"wiat\"");
    EXPECT_TRUE(result.commands.empty());
}

TEST(Script, ReadsFromAStreamWithoutAFinalNewline) {
    // The first line ends in a carriage return and newline, the last one in nothing at all; both
    // must count as complete lines.
    std::istringstream input("wait 1\r\nquit");
    const ScriptParser::Result result = ScriptParser::parse(input);
    ASSERT_FALSE(result.error);
    ASSERT_EQ(result.commands.size(), 2u);
    EXPECT_EQ(result.commands[1].verb, ScriptVerb::quit);
    EXPECT_EQ(result.commands[1].line, 2);
}

TEST(Script, EmptyScriptIsNoCommandsAndNoError) {
    // An empty script is valid, so a caller has to look at the error, not at the number of
    // commands, to tell whether parsing failed.
    const ScriptParser::Result result = ScriptParser::parse("");
    EXPECT_FALSE(result.error);
    EXPECT_TRUE(result.commands.empty());
}

TEST(Script, FramesForSecondsCountsSixtyASecond) {
    EXPECT_EQ(framesForSeconds(0), 0);
    EXPECT_EQ(framesForSeconds(1), 60);
    // 1.0 / 60 is not exact in binary, so the product may land slightly beside 1. Rounding to the
    // nearest frame absorbs that, where cutting off the fraction could give 0.
    EXPECT_EQ(framesForSeconds(1.0 / 60), 1);
    EXPECT_EQ(framesForSeconds(3600), 216000);
    EXPECT_EQ(framesForSeconds(0.008), 0);  // under half a frame
}

}  // namespace
}  // namespace engine
