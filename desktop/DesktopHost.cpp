// Opening addresses from the window: xdg-open started with posix_spawnp (no
// shell, one argument), only for http:// and https:// addresses; the shares
// open their services' web share pages the same way.
#include "desktop/DesktopHost.h"

#include "platform/GameLauncher.h"

#include "engine/core/Log.h"

#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

// Takes an address or a share text from the game, records the call through the base class, then
// checks the address and hands it to the spawner. The public calls meet in open, whose true means
// that a program was started, not that a page was seen. A failure known at once runs cannotOpen_
// on the caller's thread; one known when the child ends runs the copy given to the spawner, on the
// thread that waits for it.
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
// leaves no zombie behind; an opener that ends with a failure (no browser
// found) is reported from there.
bool DesktopHost::startProgram(const std::vector<std::string>& argv, Callback failedLater) {
    if (argv.empty()) return false;
    // The pointers borrow the strings of `argv`, which outlive the spawn call. The closing null is
    // how the new program finds the end of its arguments.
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
        // posix_spawnp returns the error number instead of setting errno, so the text comes from
        // `failed`.
        engine::logLine(std::string("cannot start ") + argv[0] + ": " + std::strerror(failed));
        return false;
    }
    // The detached thread can outlive this call, so it owns copies of the name and the callback
    // and takes no reference to `argv`.
    std::thread([pid, program = argv[0], failedLater = std::move(failedLater)] {
        int status = 0;
        if (waitpid(pid, &status, 0) != pid) return;
        // An opener killed by a signal counts as a failure too, as WIFEXITED is then false.
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return;
        engine::logLine(program + " could not open the page");
        if (failedLater) failedLater();
    }).detach();
    return true;
}

DesktopHost::DesktopHost()
    : spawner_(startProgram),
      shareFinished_(GameLauncher::onHostSocialFinished),
      cannotOpen_(GameLauncher::onHostCouldNotOpenBrowser) {}

std::string DesktopHost::percentEncoded(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '.' || c == '_' || c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // The high four bits give the first digit: byte 0xC3 becomes "%C3". `c` is unsigned,
            // so a byte from 0x80 up still indexes kHex within 0 to 15.
            out += kHex[c >> 4];
            out += kHex[c & 0x0f];
        }
    }
    return out;
}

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

bool DesktopHost::open(const std::string& url) {
    if (!isOpenableUrl(url)) {
        engine::logLine("refusing to open " + quoted(url) + ": only http:// and https:// addresses are opened");
        return false;
    }
    // A refused address has returned above without cannotOpen_; from here an empty spawner and a
    // failed start both lead to it.
    if (spawner_ && spawner_({kBrowserOpener, url}, cannotOpen_)) return true;
    if (cannotOpen_) cannotOpen_();
    return false;
}

void DesktopHost::launchUrl(const std::string& url) {
    RecordingHost::launchUrl(url);
    open(url);
}

void DesktopHost::twitter(const std::string& text, bool currentForm, int number) {
    RecordingHost::twitter(text, currentForm, number);
    // The share counts as finished once the opener has started, without waiting for its exit
    // status.
    if (open(kPostPage + percentEncoded(text)) && shareFinished_) shareFinished_();
}

void DesktopHost::line(const std::string& text) {
    RecordingHost::line(text);
    if (open(kLinePage + percentEncoded(text)) && shareFinished_) shareFinished_();
}

}  // namespace desktop
