// Diagnostics go to stderr one line each; the seen-set keeps repeated
// complaints about the same missing file down to a single line.
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>
#include <set>
#include <string>

namespace engine {

namespace {

std::mutex& logMutex() {
    static std::mutex mutex;
    return mutex;
}

// Line breaks inside a message would split one complaint over several lines.
std::string oneLine(std::string_view message) {
    std::string line(message);
    for (char& c : line) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    return line;
}

void writeLine(const std::string& line) {
    std::fprintf(stderr, "pomerel: %s\n", line.c_str());
    std::fflush(stderr);
}

}  // namespace

void logLine(std::string_view message) {
    const std::string line = oneLine(message);
    std::lock_guard lock(logMutex());
    writeLine(line);
}

void logOnce(std::string_view message) {
    static std::set<std::string> seen;
    std::string line = oneLine(message);
    std::lock_guard lock(logMutex());
    if (!seen.insert(line).second) return;
    writeLine(line);
}

}  // namespace engine
