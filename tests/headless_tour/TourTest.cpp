// The screenshot tour: runs the built game headless on tests/scripts/tour.txt
// with a fresh data folder and keeps the pictures in <build>/tour/ for people
// to look at. The run must end cleanly and every shot must be a whole canvas.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// 2026-12-23 00:45:56 UTC, so every tour sees the same day and the same foods.
constexpr const char* kClock = "1797986756";

fs::path outputFolder() { return fs::path(POMEREL_EXECUTABLE).parent_path() / "tour"; }
fs::path scriptFile() { return fs::path(POMEREL_SOURCE_DIR) / "tests" / "scripts" / "tour.txt"; }

std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct GameRun {
    int exitCode = -1;
    std::string errors;
};

// Starts the game in `folder` (argument vector, no shell) and waits for it.
GameRun runGame(const fs::path& folder, const std::vector<std::string>& args) {
    std::vector<std::string> all = {POMEREL_EXECUTABLE};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    const fs::path errors = folder / "tour.stderr.txt";

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    GameRun run;
    if (failed != 0) {
        run.errors = "cannot start " + all[0];
        return run;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.errors = readAll(errors);
    return run;
}

// The files the tour's "shot" lines write, in order.
std::vector<std::string> shotsOf(const fs::path& script) {
    std::vector<std::string> shots;
    std::ifstream in(script);
    std::string line;
    const std::regex shot(R"(^\s*shot\s+(\S+))");
    std::smatch match;
    while (std::getline(in, line)) {
        if (std::regex_search(line, match, shot)) shots.push_back(match[1].str());
    }
    return shots;
}

bool pngSize(const fs::path& file, std::uint32_t& width, std::uint32_t& height) {
    const std::string bytes = readAll(file);
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return false;
    auto word = [&](std::size_t at) {
        std::uint32_t v = 0;
        for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    width = word(16);
    height = word(20);
    return true;
}

TEST(ScreenshotTour, RunsToItsEndAndWritesEveryShot) {
    const fs::path folder = outputFolder();
    fs::remove_all(folder);
    fs::create_directories(folder / "data");
    const auto shots = shotsOf(scriptFile());
    ASSERT_GE(shots.size(), 2u) << "the tour should at least visit the title";

    GameRun run = runGame(folder, {"--headless", "--script", scriptFile().string(), "--data-dir", (folder / "data").string(),
                               "--clock", kClock, "--seed", "7", "--resources", POMEREL_RESOURCES});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    for (const auto& name : shots) {
        std::uint32_t width = 0, height = 0;
        ASSERT_TRUE(pngSize(folder / name, width, height)) << name << " was not written as a PNG in " << folder;
        EXPECT_EQ(width, 640u) << name;
        EXPECT_EQ(height, 960u) << name;
    }
    // The first two shots are the title before and after its quiet start.
    EXPECT_NE(readAll(folder / shots[0]), readAll(folder / shots[1])) << "the title did not change when the sign showed";
    std::cout << "tour pictures: " << folder << "\n";
}

}  // namespace
