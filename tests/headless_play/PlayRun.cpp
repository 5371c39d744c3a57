// Starts the executable with posix_spawn (an argument vector, no shell), its
// stderr into the output folder, and waits for it to end.
#include "PlayRun.h"

#include "engine/platform/JsonReader.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

extern char** environ;

namespace play_test {

namespace {

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The host's call log is one "host:" line per call; the rest is what matters.
std::string withoutHostLines(const std::string& text) {
    std::istringstream lines(text);
    std::string line;
    std::string kept;
    while (std::getline(lines, line))
        if (line.find(": host: ") == std::string::npos) kept += line + "\n";
    return kept;
}

}  // namespace

PlayRun::PlayRun(const std::string& name) {
    folder_ = std::filesystem::path(POMEREL_EXECUTABLE).parent_path() / "test-output" / "headless_play" / name;
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
    std::filesystem::create_directories(folder_);
    std::cout << "play output: " << folder_.string() << std::endl;
}

int PlayRun::play(const std::string& script) {
    const std::filesystem::path scriptFile = folder_ / "script.txt";
    std::ofstream(scriptFile, std::ios::binary) << script;
    const std::filesystem::path errorFile = folder_ / "stderr.txt";

    std::vector<std::string> args = {POMEREL_EXECUTABLE,          "--headless",
                                     "--data-dir",                (folder_ / "data").string(),
                                     "--clock",                   std::to_string(kClockStart),
                                     "--seed",                    "1",
                                     "--resources",               POMEREL_RESOURCES,
                                     "--script",                  scriptFile.string()};
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addchdir_np(&actions, folder_.c_str());
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) {
        ADD_FAILURE() << "cannot start " << POMEREL_EXECUTABLE;
        return -1;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    errors_ = withoutHostLines(readFile(errorFile));
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

engine::Value PlayRun::json(const std::string& name) const {
    std::string error;
    std::optional<engine::Value> value = engine::JsonReader::parse(readFile(file(name)), &error);
    if (!value) {
        ADD_FAILURE() << name << ": " << error;
        return {};
    }
    return *value;
}

PngSize pngSize(const std::filesystem::path& file) {
    const std::string bytes = readFile(file);
    static const std::string kSignature = "\x89PNG\r\n\x1a\n";
    if (bytes.size() < 24 || bytes.compare(0, kSignature.size(), kSignature) != 0) return {};
    auto bigEndian = [&bytes](std::size_t at) {
        unsigned value = 0;
        for (std::size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
        return value;
    };
    return {bigEndian(16), bigEndian(20)};
}

}  // namespace play_test
