// Diagnostics go to stderr (or the shell's writer) one line each; the
// seen-set keeps repeated complaints about the same missing file down to a
// single line.
#include "engine/core/Log.h"

#include "engine/app/AppSettings.h"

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

std::string& prefix() {
    static std::string text = AppSettings{}.logPrefix;
    return text;
}

LogWriter& writer() {
    static LogWriter installed = nullptr;
    return installed;
}

void writeLine(const std::string& line) {
    if (writer()) {
        writer()(prefix(), line);
        return;
    }
    std::fprintf(stderr, "%s: %s\n", prefix().c_str(), line.c_str());
    std::fflush(stderr);
}

}  // namespace

void logLine(std::string_view message) {
    const std::string line = oneLine(message);
    std::lock_guard lock(logMutex());
    writeLine(line);
}

void setLogPrefix(std::string_view text) {
    std::lock_guard lock(logMutex());
    prefix() = std::string(text);
}

void setLogWriter(LogWriter installed) {
    std::lock_guard lock(logMutex());
    writer() = installed;
}

void logOnce(std::string_view message) {
    static std::set<std::string> seen;
    std::string line = oneLine(message);
    std::lock_guard lock(logMutex());
    if (!seen.insert(line).second) return;
    writeLine(line);
}

}  // namespace engine
