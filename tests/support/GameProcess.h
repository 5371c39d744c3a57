// Runs the built game as a child process for the tests that drive it whole:
// an argument vector (no shell), started in a folder of the test's choosing
// so the files a script names land there, standard input closed, standard
// error kept in a file and read back once the game has ended.
#pragma once

#include "support/ScratchFiles.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace testsupport {

struct GameExit {
    int exitCode = -1;   // 128 + signal when it was killed, -1 when it never started
    std::string errors;  // what it wrote on standard error
};

// What becomes of the game's standard output: shown with the test's own, or
// dropped for runs that print a lot nobody reads.
enum class GameOutput { Shown, Dropped };

// Starts POMEREL_EXECUTABLE with `args` in `folder`, its standard error
// written to `errorFile`; the process id, or -1 (and a test failure).
inline pid_t startGame(const std::filesystem::path& folder, const std::vector<std::string>& args,
                       const std::filesystem::path& errorFile, GameOutput output = GameOutput::Shown) {
    std::vector<std::string> all = {POMEREL_EXECUTABLE};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& arg : all) argv.push_back(arg.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (output == GameOutput::Dropped) posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) {
        ADD_FAILURE() << "cannot start " << all[0];
        return -1;
    }
    return pid;
}

// Waits for a game started with startGame to end.
inline GameExit waitForGame(pid_t pid, const std::filesystem::path& errorFile) {
    GameExit result;
    if (pid < 0) return result;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.errors = readFile(errorFile);
    return result;
}

// Runs POMEREL_EXECUTABLE with `args` in `folder`, its standard error written
// to `errorFile`, and waits for it to end.
inline GameExit runGame(const std::filesystem::path& folder, const std::vector<std::string>& args,
                        const std::filesystem::path& errorFile, GameOutput output = GameOutput::Shown) {
    return waitForGame(startGame(folder, args, errorFile, output), errorFile);
}

}  // namespace testsupport
