// The desktop host: a record of every call, one stderr line per call, and the
// browser for web addresses. The browser is started with posix_spawnp and an
// argument vector, never through a shell, so nothing in an address can become
// a command; anything but an http(s) address is refused before that.
#include "platform/DesktopHost.h"

#include "engine/core/Log.h"
#include "pomerel/Version.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

// Answers host calls by keeping each one in a list guarded by a mutex and, while echo is on,
// logging it. Only launchUrl() can start a program: it records the address, refuses it if
// isOpenableUrl() says no, stops there when headless, and otherwise calls the spawner, which is
// startProgram() until setSpawner() replaces it. The variable declared here hands this process's
// environment on to the child.
extern char** environ;

namespace platform {

namespace {

constexpr const char* kBrowserOpener = "xdg-open";
constexpr const char* kHeadlessVariable = "POMEREL_HEADLESS";

bool headlessFromEnvironment() {
    const char* value = std::getenv(kHeadlessVariable);
    // Exactly "1" counts: unset, empty, "0" or "true" all leave the host not headless.
    return value && std::strcmp(value, "1") == 0;
}

// Only `text` is lowered, so `prefix` must be given in lower case. Just A to Z are folded,
// whatever the locale.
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

// One argument quoted for the stderr line: quotes, backslashes and control
// characters escaped so a call is always exactly one line.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    // Unsigned, so that bytes from 0x80 up, as in UTF-8 text, are not negative and taken for
    // control characters; they pass unchanged.
    for (unsigned char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20 || c == 0x7f) {
                    // The longest result, such as \x1f, takes four characters and the terminator.
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
                    out += escaped;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
    return out;
}

}  // namespace

// The child is reaped in the background, so a browser opener that exits
// leaves no zombie behind.
bool DesktopHost::startProgram(const std::vector<std::string>& argv) {
    if (argv.empty()) return false;
    std::vector<char*> pointers;
    pointers.reserve(argv.size() + 1);
    // The spawn call wants non-const pointers. They point into `argv`, which must stay unchanged
    // until it returns.
    for (const std::string& arg : argv) pointers.push_back(const_cast<char*>(arg.c_str()));
    pointers.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    // Returns the error number itself instead of setting errno, so the log line below uses
    // `failed`.
    const int failed = posix_spawnp(&pid, pointers[0], &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) {
        engine::logLine(std::string("cannot start ") + argv[0] + ": " + std::strerror(failed));
        return false;
    }
    // waitpid() blocks until the child exits, which may take long, so it gets its own thread. The
    // pid is copied because this function returns first.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

DesktopHost::DesktopHost() : headless_(headlessFromEnvironment()), spawner_(startProgram) {}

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

void DesktopHost::record(std::string name, std::vector<std::string> args) {
    // Logs before taking the lock, so no other thread waits for the output, and before the strings
    // are moved into the list.
    if (echo_) {
        std::string lineText = "host: " + name;
        for (const std::string& arg : args) lineText += " " + quoted(arg);
        engine::logLine(lineText);
    }
    std::lock_guard lock(mutex_);
    calls_.push_back(HostCall{std::move(name), std::move(args)});
}

void DesktopHost::clearCalls() {
    std::lock_guard lock(mutex_);
    calls_.clear();
}

void DesktopHost::launchUrl(const std::string& url) {
    record("launchUrl", {url});
    // A refused address is already in the record, so calls() shows what was asked for, not what
    // was opened.
    if (!isOpenableUrl(url)) {
        engine::logLine("refusing to open " + quoted(url) + ": only http:// and https:// addresses are opened");
        return;
    }
    if (headless_) return;
    // setSpawner() can store an empty function, and calling one would throw.
    if (spawner_) spawner_({kBrowserOpener, url});
}

void DesktopHost::twitter(const std::string& text, bool currentForm, int number) {
    record("twitter", {text, hostText(currentForm), hostText(number)});
}

void DesktopHost::line(const std::string& text) { record("line", {text}); }

void DesktopHost::adInit() { record("adInit", {}); }

std::string DesktopHost::getVersionNnmber() {
    record("getVersionNnmber", {});
    return pomerel::kVersion;
}

void DesktopHost::showLocalNotification(const std::string& text, int delaySeconds, int slot) {
    record("showLocalNotification", {text, hostText(delaySeconds), hostText(slot)});
}

void DesktopHost::cancelLocalNotification(int slot) { record("cancelLocalNotification", {hostText(slot)}); }

void DesktopHost::adNetwork(const std::string& bridge, const std::string& method,
                            const std::vector<std::string>& args) {
    // Both names become one recorded name: bridge "A" and method "show" give "A.show".
    record(bridge + "." + method, args);
}

}  // namespace platform
