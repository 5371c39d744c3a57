// Starts the executable through the shared game runner, its stderr kept in
// the output folder, and reads back what the run wrote.
#include "PlayRun.h"

#include "support/GameRunner.h"
#include "support/ScratchFiles.h"

#include <iostream>
#include <sstream>

namespace play_test {

namespace {

// The host's call log is one "host:" line per call; the rest is what matters.
std::string hostLines(const std::string& text, bool wanted) {
    std::istringstream lines(text);
    std::string line;
    std::string kept;
    // Each stderr line goes to exactly one of two calls: `play` asks once with false for `errors_`
    // and once with true for `hostCalls_`. Every kept line gets a newline back, even a last one
    // that had none.
    while (std::getline(lines, line))
        if ((line.find(": host: ") != std::string::npos) == wanted) kept += line + "\n";
    return kept;
}

bool shown(const engine::Value& node, const std::string& className) {
    // A hidden node ends the search of its whole branch, so a visible child under a hidden parent
    // does not count.
    if (!node["visible"].asBool()) return false;
    if (node["class"].asString() == className) return true;
    for (const engine::Value& child : node["children"].asArray())
        if (shown(child, className)) return true;
    return false;
}

}  // namespace

bool shownInTree(const engine::Value& tree, const std::string& className) {
    for (const engine::Value& scene : tree["scenes"].asArray())
        if (shown(scene, className)) return true;
    return false;
}

PlayRun::PlayRun(const std::string& name) {
    folder_ = std::filesystem::path(POMEREL_EXECUTABLE).parent_path() / "test-output" / "headless_play" / name;
    std::error_code ec;
    // The error code keeps this call from throwing; the create call below has none and throws when
    // the folder cannot be made.
    std::filesystem::remove_all(folder_, ec);
    std::filesystem::create_directories(folder_);
    std::cout << "play output: " << folder_.string() << std::endl;
}

// The folder is emptied in the constructor, not here, so a second call on the same object plays on
// with the saved state in `data`. The captured stderr is replaced by each call.
int PlayRun::play(const std::string& script, const std::vector<std::string>& extraFlags) {
    const std::filesystem::path scriptFile = folder_ / "script.txt";
    testsupport::writeFile(scriptFile, script);

    testsupport::RunOptions options;
    options.folder = folder_;
    options.output = testsupport::GameOutput::Shown;
    options.errorFile = folder_ / "stderr.txt";
    // The clock flag is the same for every call; a later run has to set its own time from its
    // script.
    std::vector<std::string> flags = {"--headless", "--data-dir", (folder_ / "data").string(),
                                      "--clock", std::to_string(kClockStart.seconds()), "--seed", "1",
                                      "--resources", POMEREL_RESOURCES, "--script", scriptFile.string()};
    flags.insert(flags.end(), extraFlags.begin(), extraFlags.end());
    const testsupport::RunResult run = testsupport::runPomerel(flags, options);
    errors_ = hostLines(run.err, false);
    hostCalls_ = hostLines(run.err, true);
    return run.exitCode;
}

engine::Value PlayRun::json(const std::string& name) const { return testsupport::readJsonFile(file(name)); }

}  // namespace play_test
