// Starts the executable with posix_spawn (argument vector, no shell), sends
// its stderr to a file and waits for it to end.
#include "TitleRun.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace titlerun {

using testsupport::readFile;

TitleRun::TitleRun() : folder_("pomerel-title-run") {}

int TitleRun::play(const std::string& script) {
    const std::filesystem::path scriptFile = folder_.path() / "script.txt";
    testsupport::writeFile(scriptFile, script);
    const std::filesystem::path errorFile = folder_.path() / "stderr.txt";

    std::vector<std::string> args = {POMEREL_EXECUTABLE, "--headless", "--data-dir", dataDir().string(),
                                     "--clock", kClock, "--seed", "7", "--resources", POMEREL_RESOURCES,
                                     "--script", scriptFile.string()};
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addchdir_np(&actions, folder_.path().c_str());
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) {
        ADD_FAILURE() << "cannot start " << POMEREL_EXECUTABLE;
        return -1;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    errors_ = readFile(errorFile);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

engine::Value TitleRun::json(const std::string& name) const { return testsupport::readJsonFile(file(name)); }

void collectNodes(const engine::Value& node, std::vector<const engine::Value*>& out) {
    out.push_back(&node);
    for (const engine::Value& child : node["children"].asArray()) collectNodes(child, out);
}

std::vector<const engine::Value*> nodesOfClass(const engine::Value& tree, const std::string& className) {
    std::vector<const engine::Value*> all;
    for (const engine::Value& scene : tree["scenes"].asArray()) collectNodes(scene, all);
    std::vector<const engine::Value*> found;
    for (const engine::Value* node : all) {
        if ((*node)["class"].asString() == className) found.push_back(node);
    }
    return found;
}

}  // namespace titlerun
