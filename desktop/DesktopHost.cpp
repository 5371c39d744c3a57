// Opening addresses from the window: xdg-open started with posix_spawnp (no
// shell, one argument), only for http:// and https:// addresses.
#include "desktop/DesktopHost.h"

#include "engine/core/Log.h"

#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace desktop {

namespace {

constexpr const char* kBrowserOpener = "xdg-open";

bool startsWithIgnoringCase(const std::string& text, const char* prefix) {
    const std::size_t length = std::strlen(prefix);
    if (text.size() < length) return false;
    for (std::size_t i = 0; i < length; ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

}  // namespace

// The child is reaped in the background, so a browser opener that exits
// leaves no zombie behind.
bool DesktopHost::startProgram(const std::vector<std::string>& argv) {
    if (argv.empty()) return false;
    std::vector<char*> pointers;
    pointers.reserve(argv.size() + 1);
    for (const std::string& arg : argv) pointers.push_back(const_cast<char*>(arg.c_str()));
    pointers.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    const int failed = posix_spawnp(&pid, pointers[0], &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) {
        engine::logLine(std::string("cannot start ") + argv[0] + ": " + std::strerror(failed));
        return false;
    }
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

DesktopHost::DesktopHost() : spawner_(startProgram) {}

bool DesktopHost::isOpenableUrl(const std::string& url) {
    std::size_t schemeLength = 0;
    if (startsWithIgnoringCase(url, "https://")) {
        schemeLength = 8;
    } else if (startsWithIgnoringCase(url, "http://")) {
        schemeLength = 7;
    } else {
        return false;
    }
    if (url.size() == schemeLength) return false;
    const char first = url[schemeLength];
    if (first == '/' || first == '?' || first == '#' || first == '@' || first == ':') return false;
    for (unsigned char c : url) {
        if (c <= 0x20 || c == 0x7f) return false;
    }
    return true;
}

void DesktopHost::launchUrl(const std::string& url) {
    RecordingHost::launchUrl(url);
    if (!isOpenableUrl(url)) {
        engine::logLine("refusing to open " + quoted(url) + ": only http:// and https:// addresses are opened");
        return;
    }
    if (spawner_) spawner_({kBrowserOpener, url});
}

}  // namespace desktop
