// Headless runs driven by scripts: how a run ends, what a bad line does, and
// the shapes of the shot and the three JSON dumps. These hold for any game
// content, so they check shapes and exit codes, never the game's own play.
#include "support/GameRunner.h"

#include <gtest/gtest.h>

#include <set>

#include <sys/stat.h>

namespace headless {
using namespace testsupport;
namespace {

using engine::Value;
using engine::ValueArray;

using testsupport::readJsonFile;

// GoogleTest builds a new fixture for each test, so each test gets its own scratch folder and
// starts without a data folder. Several runs inside one test share that folder, and some tests
// depend on this to see what an earlier run left behind.
class ScriptRun : public ::testing::Test {
protected:
    // Runs `script` (written to a file) against the test's data folder.
    RunResult run(const std::string& script, std::vector<std::string> extra = {}) {
        // The script lies beside the data folder, not in it, so writing it does not create the
        // data folder. Each call overwrites script.txt, so a test that keeps another copy running
        // gives that copy a script file of its own.
        const std::filesystem::path file = folder / "script.txt";
        writeFile(file, script);
        std::vector<std::string> args = headlessArgs(dataDir());
        args.insert(args.end(), extra.begin(), extra.end());
        args.push_back("--script");
        args.push_back(file.string());
        return runPomerel(args);
    }
    // Only builds the path and creates nothing. Tests that expect a run to stop early check that
    // this folder is still absent.
    std::filesystem::path dataDir() const { return folder / "data"; }
    // Gives a path as a string, ready to be pasted into script text or an argument list.
    std::string out(const std::string& name) const { return (folder / name).string(); }

    ScratchFolder folder;
};

TEST_F(ScriptRun, TheEndOfTheScriptEndsTheRunWithZero) {
    // The comment line must be skipped and not taken as a command, and no quit is needed: running
    // out of lines is a normal end.
    const RunResult result = run("wait 0.5\n# nothing else\n");
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(std::filesystem::exists(dataDir() / "pomerel.db"));
}

TEST_F(ScriptRun, AHeadlessRunWithoutAScriptStartsAndEnds) {
    const RunResult result = runPomerel(headlessArgs(dataDir()));
    EXPECT_EQ(result.exitCode, 0) << result.err;
}

TEST_F(ScriptRun, QuitStopsBeforeTheLinesAfterIt) {
    const RunResult result = run("store " + out("before.json") + "\nquit\nstore " + out("after.json") + "\n");
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // The first dump proves that the script was really running, so the missing second one can be
    // put down to quit and not to a run that did nothing.
    EXPECT_TRUE(std::filesystem::exists(folder / "before.json"));
    EXPECT_FALSE(std::filesystem::exists(folder / "after.json"));
}

TEST_F(ScriptRun, TheHostAskingToEndEndsTheRun) {
    // The host event ends the run as quit does, with exit code 0 and before the next line is
    // carried out.
    const RunResult result = run("wait 0.1\nhost app-finished\nstore " + out("after.json") + "\n");
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_FALSE(std::filesystem::exists(folder / "after.json"));
}

TEST_F(ScriptRun, ABadLineStopsWithTwoNamingTheLineBeforeAnythingRuns) {
    const RunResult result = run("wait 1\nstore " + out("early.json") + "\n\n# fine so far\ntapp 1 2\nquit\n");
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.err.find("script line 5: unknown command \"tapp\""), std::string::npos) << result.err;
    // Nothing ran: no dump, and the data folder was never touched.
    EXPECT_FALSE(std::filesystem::exists(folder / "early.json"));
    EXPECT_FALSE(std::filesystem::exists(dataDir()));
}

TEST_F(ScriptRun, ABadLineOnStandardInputIsReportedTheSameWay) {
    std::vector<std::string> args = headlessArgs(dataDir());
    args.insert(args.end(), {"--script", "-"});
    RunOptions options;
    // Here the command is known but its argument is not a number, so this covers the other kind of
    // parse error as well as the "-" that selects standard input.
    options.input = "wait 1\nwait soon\n";
    const RunResult result = runPomerel(args, options);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.err.find("script line 2: \"soon\" is not a number of seconds"), std::string::npos) << result.err;
}

TEST_F(ScriptRun, AScriptOnStandardInputRuns) {
    std::vector<std::string> args = headlessArgs(dataDir());
    args.insert(args.end(), {"--script", "-"});
    RunOptions options;
    // The input is closed after this text, and that end of input ends the script as the end of a
    // file would.
    options.input = "wait 0.2\nstore " + out("store.json") + "\n";
    const RunResult result = runPomerel(args, options);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(std::filesystem::exists(folder / "store.json"));
}

TEST_F(ScriptRun, AScriptThatCannotBeReadIsABadInput) {
    // A folder is tried as well as a missing file because on Linux a folder can be opened for
    // reading and fails only when it is read. Checking the open alone would miss it and could pass
    // it off as an empty script.
    std::filesystem::create_directories(folder / "a-folder");
    for (const std::string& script : {out("missing.txt"), out("a-folder")}) {
        std::vector<std::string> args = headlessArgs(dataDir());
        args.insert(args.end(), {"--script", script});
        const RunResult result = runPomerel(args);
        EXPECT_EQ(result.exitCode, 2) << script;
        EXPECT_NE(result.err.find("cannot read the script " + script), std::string::npos) << result.err;
        // The script is read before the data folder is made, so a wrong path leaves nothing
        // behind.
        EXPECT_FALSE(std::filesystem::exists(dataDir()));
    }
}

TEST_F(ScriptRun, ALineThatCannotBeCarriedOutStopsWithTwoAndItsNumber) {
    // A plain file used as if it were a folder: no path below it can be created, whatever rights
    // the test runs with, so the writes in the cases are sure to fail.
    writeFile(folder / "a-file", "x");
    const struct {
        std::string script;
        const char* says;
    } cases[] = {
        {"wait 0.1\ntap-node NoSuchNodeAnywhere\n", "script line 2: no visible node matches \"NoSuchNodeAnywhere\""},
        {"tree " + out("a-file/tree.json") + "\n", "script line 1: could not write"},
        {"wait 0\nshot " + out("a-file/shot.png") + "\n", "script line 2: could not write"},
        // Each move alone is in range; together they would pass the year 3000.
        {"clock 32503600000\nwait 0\nclock +80001\n", "script line 3: the move takes the wall clock past"},
    };
    // These lines parse well and fail only when carried out, yet they end with the same exit code
    // 2 and a line number. In the clock case 32503600000 + 80001 = 32503680001, one second past
    // the start of the year 3000 in UTC, so the check has to be made on the sum and not on each
    // argument.
    for (const auto& c : cases) {
        const RunResult result = run(c.script);
        EXPECT_EQ(result.exitCode, 2) << c.script;
        EXPECT_NE(result.err.find(c.says), std::string::npos) << result.err;
    }
}

TEST_F(ScriptRun, TheQuietTapNodeGoesOnWhenNothingMatches) {
    const RunResult result = run("tap-node? NoSuchNodeAnywhere\ntap-node? @no-such-image.png\nstore " +
                                 out("store.json") + "\n");
    // The question mark turns a missing node into a no-op, for a plain name as well as for an
    // image given with @. The store file shows that the script went on past both.
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(std::filesystem::exists(folder / "store.json"));
}

TEST_F(ScriptRun, EveryCommandRunsInOneScript) {
    // The folders shots and dumps do not exist yet, so the commands have to make them. The word
    // host has two uses here: with an event name it sends the event, with a path it dumps the
    // calls. The second drag lasts 0 seconds, the shortest case.
    const RunResult result = run(
        "wait 0.5\n"
        "clock 1700003600\n"
        "clock +60\n"
        "tap 320 480\n"
        "press 100 100\n"
        "release 100 100\n"
        "drag 100 100 500 800 0.25\n"
        "drag 10 10 20 20 0\n"
        "tap-node? Scene\n"
        "background\n"
        "wait 1\n"
        "foreground\n"
        "host share-finished\n"
        "shot " + out("shots/one.png") + "\n"
        "tree " + out("dumps/tree.json") + "\n"
        "store " + out("dumps/store.json") + "\n"
        "host " + out("dumps/host.json") + "\n"
        "quit\n");
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // Only existence is checked here; the form of the files is left to the shape and PNG tests.
    for (const char* file : {"shots/one.png", "dumps/tree.json", "dumps/store.json", "dumps/host.json"}) {
        EXPECT_TRUE(std::filesystem::exists(folder / file)) << file;
    }
}

// Every node of a tree dump carries the documented fields, recursively.
void expectNodeShape(const Value& node, const std::string& where) {
    // ASSERT returns from this call only, so a node that is not a dictionary is reported without
    // lookups into it, while its siblings are still checked. The `where` text is the chain of
    // class names down to the node and tells failures apart in a deep tree.
    ASSERT_TRUE(node.isDictionary()) << where;
    EXPECT_TRUE(node["class"].isString() && !node["class"].asString().empty()) << where;
    EXPECT_TRUE(node["tag"].isInt()) << where;
    for (const char* number : {"x", "y", "width", "height"}) {
        EXPECT_TRUE(node[number].isInt() || node[number].isReal()) << where << " " << number;
    }
    EXPECT_TRUE(node["visible"].isBool()) << where;
    EXPECT_TRUE(node["opacity"].isInt()) << where;
    EXPECT_GE(node["opacity"].asInt(), 0) << where;
    EXPECT_LE(node["opacity"].asInt(), 255) << where;
    EXPECT_TRUE(node["z"].isInt()) << where;
    EXPECT_TRUE(node["actions"].isInt()) << where;
    EXPECT_TRUE(node["text"].isNull() || node["text"].isString()) << where;
    // A label's text as laid out, line by line.
    EXPECT_EQ(node["lines"].isNull(), node["text"].isNull() || node["class"].asString() != "Label") << where;
    if (node["lines"].isArray()) {
        for (const Value& line : node["lines"].asArray()) EXPECT_TRUE(line.isString()) << where;
    }
    EXPECT_TRUE(node["image"].isNull() || node["image"].isString()) << where;
    EXPECT_TRUE(node["enabled"].isNull() || node["enabled"].isBool()) << where;
    // The list is closed: a field newly added to the dump fails here until it is added to this
    // set, which keeps the dump's format and this check in step.
    const std::set<std::string> known = {"class", "tag", "x", "y", "width", "height", "visible", "opacity",
                                         "z", "actions", "text", "lines", "image", "enabled", "children"};
    for (const auto& [key, value] : node.asDictionary()) EXPECT_TRUE(known.count(key)) << where << " " << key;
    // Even a node without children must carry an array, which may be empty. That empty array is
    // also where the recursion ends.
    ASSERT_TRUE(node["children"].isArray()) << where;
    const ValueArray& children = node["children"].asArray();
    for (std::size_t i = 0; i < children.size(); ++i) {
        expectNodeShape(children[i], where + "/" + children[i]["class"].asString());
    }
}

TEST_F(ScriptRun, TreeStoreAndHostDumpsHaveTheirShapes) {
    const RunResult result = run("wait 1\ntree " + out("tree.json") + "\nstore " + out("store.json") + "\nhost " +
                                 out("host.json") + "\n");
    ASSERT_EQ(result.exitCode, 0) << result.err;

    const Value tree = readJsonFile(folder / "tree.json");
    ASSERT_TRUE(tree.isDictionary());
    for (const auto& [key, value] : tree.asDictionary()) EXPECT_TRUE(key == "scenes" || key == "overlay") << key;
    ASSERT_TRUE(tree["scenes"].isArray());
    // An empty list would let the loop below pass without checking a single node.
    ASSERT_FALSE(tree["scenes"].asArray().empty()) << "the game runs a first scene";
    for (const Value& scene : tree["scenes"].asArray()) expectNodeShape(scene, scene["class"].asString());
    // The overlay above every scene (the save notice), when there is one.
    if (!tree["overlay"].isNull()) expectNodeShape(tree["overlay"], "overlay");

    const Value store = readJsonFile(folder / "store.json");
    ASSERT_TRUE(store.isDictionary());
    for (const auto& [key, entry] : store.asDictionary()) {
        ASSERT_TRUE(entry.isDictionary()) << key;
        // Exactly two members, which the lookups below take to be type and value, so an extra
        // field in an entry fails.
        EXPECT_EQ(entry.asDictionary().size(), 2u) << key;
        const std::string type = entry["type"].asString();
        const Value& value = entry["value"];
        if (type == "bool") {
            EXPECT_TRUE(value.isBool()) << key;
        } else if (type == "int") {
            EXPECT_TRUE(value.isInt()) << key;
        } else if (type == "float") {
            // A whole number may be read back from JSON as an integer, so a float entry such as 2
            // is accepted as well as 2.5.
            EXPECT_TRUE(value.isReal() || value.isInt()) << key;
        } else if (type == "string") {
            EXPECT_TRUE(value.isString()) << key;
        } else {
            // A type outside these four is a failure in its own right, not an entry to skip. It
            // does not stop the test, so the remaining keys are still checked.
            ADD_FAILURE() << key << " has type \"" << type << "\"";
        }
    }

    const Value host = readJsonFile(folder / "host.json");
    // The host dump is a list of calls, each with a name and its arguments, all of them strings.
    // An empty list passes, since a short run need not call the host.
    ASSERT_TRUE(host.isArray());
    for (const Value& call : host.asArray()) {
        ASSERT_TRUE(call.isDictionary());
        EXPECT_EQ(call.asDictionary().size(), 2u);
        EXPECT_TRUE(call["call"].isString() && !call["call"].asString().empty());
        ASSERT_TRUE(call["args"].isArray());
        for (const Value& arg : call["args"].asArray()) EXPECT_TRUE(arg.isString());
    }
}

TEST_F(ScriptRun, TheStoreDumpShowsWhatTheRunSaved) {
    // A second run on the same folder reads back what the first one left.
    ASSERT_EQ(run("wait 0.5\nstore " + out("first.json") + "\n").exitCode, 0);
    // No wait this time, so the dump is taken early in the second run and shows mainly what was
    // loaded, not what was played.
    ASSERT_EQ(run("store " + out("second.json") + "\n").exitCode, 0);
    const Value first = readJsonFile(folder / "first.json");
    const Value second = readJsonFile(folder / "second.json");
    for (const auto& [key, entry] : first.asDictionary()) {
        // Only the types are compared, because starting the game again may change values. Keys
        // that are new in the second dump are allowed, but one that was lost or changed its type
        // fails.
        EXPECT_EQ(second[key]["type"].asString(), entry["type"].asString()) << key;
    }
}

TEST_F(ScriptRun, TheSameSeedAndClockGiveTheSameRun) {
    // Fresh folders, so both runs start from a first run.
    const std::string script = "wait 4\ntap 320 480\nwait 6\ntap 320 480\nwait 4\n";
    // The runs do not go through run(), which would put both on the same data folder, and the
    // second would then continue the first. Here each has its own data folder, with its dumps
    // beside it.
    for (const char* name : {"one", "two"}) {
        const std::filesystem::path data = folder / name;
        writeFile(folder / "golden.txt", script + "tree " + (data / "tree.json").string() + "\nstore " +
                                             (data / "store.json").string() + "\n");
        std::vector<std::string> args = headlessArgs(data / "data");
        args.insert(args.end(), {"--script", (folder / "golden.txt").string()});
        const RunResult result = runPomerel(args);
        ASSERT_EQ(result.exitCode, 0) << result.err;
    }
    // The comparison is of raw bytes, so the order of keys and the way numbers are written must be
    // repeatable too. The two runs use different paths, so a path that found its way into a dump
    // would also fail here.
    EXPECT_EQ(readFile(folder / "one" / "tree.json"), readFile(folder / "two" / "tree.json"));
    EXPECT_EQ(readFile(folder / "one" / "store.json"), readFile(folder / "two" / "store.json"));
}

TEST_F(ScriptRun, AShotIsA640By960Png) {
    ASSERT_EQ(run("wait 0.5\nshot " + out("title.png") + "\n").exitCode, 0);
    const std::string png = readFile(folder / "title.png");
    // 24 bytes reach to the end of the image size in a PNG: 8 of signature, 4 of chunk length, 4
    // of chunk type, then 4 each for width and height. The reads below rely on this.
    ASSERT_GE(png.size(), 24u);
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    const auto bigEndian = [&](std::size_t at) {
        std::uint32_t v = 0;
        // The cast matters where char is signed. 640 is stored as 00 00 02 80, and the last byte
        // would otherwise widen to FFFFFF80 and spoil the bits already gathered.
        for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(png[at + i]);
        return v;
    };
    // Width starts at byte 16 and height at byte 20, since the header chunk has to come first in a
    // PNG.
    EXPECT_EQ(bigEndian(16), 640u);
    EXPECT_EQ(bigEndian(20), 960u);
}

TEST_F(ScriptRun, ACorruptStoreIsMovedAsideAndTheRunGoesOn) {
    std::filesystem::create_directories(dataDir());
    // A page's worth of the letter x is no valid store, but it is easy to recognise afterwards in
    // the file that was moved aside.
    writeFile(dataDir() / "pomerel.db", std::string(4096, 'x'));
    const RunResult result = run("wait 0.1\n");
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // The number in the name can be written out here because a headless run starts from a fixed
    // clock, not from the machine's time.
    EXPECT_TRUE(std::filesystem::exists(dataDir() / "pomerel.db.corrupt-1700000000")) << result.err;
    // The damaged file has to be kept whole, so that whatever it held can still be looked into.
    EXPECT_EQ(readFile(dataDir() / "pomerel.db.corrupt-1700000000"), std::string(4096, 'x'));
}

// Names, sizes and modification times of every file in `dir`.
std::map<std::string, std::pair<std::uintmax_t, std::filesystem::file_time_type>> snapshot(
    const std::filesystem::path& dir) {
    // Keyed by name, because a directory is listed in no fixed order and two snapshots must
    // compare equal when nothing changed.
    std::map<std::string, std::pair<std::uintmax_t, std::filesystem::file_time_type>> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        // The modification time catches a file rewritten with content of the same size, which
        // names and sizes alone would miss.
        files[entry.path().filename().string()] = {entry.file_size(), entry.last_write_time()};
    }
    return files;
}

TEST_F(ScriptRun, ASecondCopyOnTheSameDataFolderExitsWithOneAndWritesNothing) {
    // The first copy holds the folder while it waits on a FIFO we control.
    const std::filesystem::path ready = folder / "ready.fifo";
    // Opening a FIFO for writing blocks until someone reads it. The first copy therefore stands
    // still at its second store, holding the data folder, until the test reads this one.
    const std::filesystem::path go = folder / "go.fifo";
    ASSERT_EQ(::mkfifo(ready.c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo(go.c_str(), 0600), 0);
    writeFile(folder / "first.txt", "wait 0.2\nstore " + ready.string() + "\nstore " + go.string() + "\n");
    std::vector<std::string> firstArgs = headlessArgs(dataDir());
    firstArgs.insert(firstArgs.end(), {"--script", (folder / "first.txt").string()});
    RunningPomerel first(firstArgs);
    ASSERT_TRUE(first.readFifo(ready)) << first.finish().err;

    // Taken after the first FIFO was read and before the second is, while the first copy cannot
    // move on. Any difference in the later snapshot thus comes from the second copy.
    const auto before = snapshot(dataDir());
    // This writes script.txt, while the running copy was given first.txt, so the two scripts do
    // not get in each other's way.
    const RunResult second = run("store " + out("second.json") + "\n");
    EXPECT_EQ(second.exitCode, 1);
    EXPECT_NE(second.err.find(dataDir().string()), std::string::npos) << second.err;
    EXPECT_FALSE(std::filesystem::exists(folder / "second.json"));
    EXPECT_EQ(snapshot(dataDir()), before);

    // Lets the first copy go on to the end of its script. This has to come before finish(), or the
    // test would wait for a child that is itself waiting for a reader.
    ASSERT_TRUE(first.readFifo(go));
    const RunResult firstResult = first.finish();
    EXPECT_EQ(firstResult.exitCode, 0) << firstResult.err;
    // Once the first copy is gone, the folder is free again.
    EXPECT_EQ(run("wait 0\n").exitCode, 0);
}

}  // namespace
}  // namespace headless
