// Which host the game talks to: the one the shell installed, or a null host
// that does nothing when none was. Installing is atomic so a callback arriving
// on another thread never sees half a pointer.
#include "platform/Host.h"

#include "platform/NullHost.h"

#include <atomic>
#include <charconv>

namespace platform {

namespace {

std::atomic<Host*> installedHost{nullptr};

Host& builtInHost() {
    static NullHost host;
    return host;
}

}  // namespace

Host& Host::current() {
    Host* host = installedHost.load();
    return host ? *host : builtInHost();
}

void Host::set(Host* host) { installedHost.store(host); }

std::string hostText(bool value) { return value ? "true" : "false"; }

std::string hostText(int value) { return std::to_string(value); }

std::string hostText(float value) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace platform
