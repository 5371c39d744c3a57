// Calls become {name, args} records and one "host: NAME ARGS" log line each.
// The record is locked: the host's callbacks may arrive on another thread.
#include "desktop/RecordingHost.h"

#include "engine/core/Log.h"
#include "engine/platform/JsonDump.h"
#include "pomerel/Version.h"

#include <cstdio>

namespace desktop {

using platform::hostText;

// Turns each host call into a name and text arguments and passes them to record, which prints them
// while echo is on and keeps them while recording is on. The mutex guards the list and the
// recording flag; callsJson formats a copy taken by calls, so the lock is not held meanwhile.
// Quoting is for log lines, and the kept arguments stay as given. Bytes from 0x80 up pass through
// unescaped, so UTF-8 text stays readable, while byte 0x1b becomes \x1b.
std::string RecordingHost::quoted(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20 || c == 0x7f) {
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

// Printing comes first because the push below moves `name` and `args` away. It also happens
// outside the lock, so a slow log does not hold up a thread that reads the calls.
void RecordingHost::record(std::string name, std::vector<std::string> args) {
    if (echo_) {
        std::string lineText = "host: " + name;
        for (const std::string& arg : args) lineText += " " + quoted(arg);
        engine::logLine(lineText);
    }
    std::lock_guard lock(mutex_);
    if (recording_) calls_.push_back(platform::HostCall{std::move(name), std::move(args)});
}

void RecordingHost::setRecording(bool recording) {
    std::lock_guard lock(mutex_);
    recording_ = recording;
    // Switching off also drops what was kept, so calls() is empty afterwards; switching on again
    // starts from an empty list.
    if (!recording_) calls_.clear();
}

std::vector<platform::HostCall> RecordingHost::calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

std::string RecordingHost::callsJson() const {
    engine::JsonDocument json = engine::JsonDocument::array();
    // calls() returns a copy that lives until the loop ends, so calls recorded meanwhile neither
    // disturb the walk nor show up in this dump.
    for (const platform::HostCall& call : calls()) {
        engine::JsonDocument args = engine::JsonDocument::array();
        for (const std::string& arg : call.args) args.push_back(arg);
        engine::JsonDocument entry = engine::JsonDocument::object();
        entry["call"] = call.name;
        entry["args"] = std::move(args);
        json.push_back(std::move(entry));
    }
    return engine::dumpJson(json);
}

void RecordingHost::clearCalls() {
    std::lock_guard lock(mutex_);
    calls_.clear();
}

void RecordingHost::launchUrl(const std::string& url) { record("launchUrl", {url}); }

void RecordingHost::twitter(const std::string& text, bool currentForm, int number) {
    // Arguments are kept as text whatever their type, in parameter order, so a reader of the
    // record finds them by position.
    record("twitter", {text, hostText(currentForm), hostText(number)});
}

void RecordingHost::line(const std::string& text) { record("line", {text}); }

void RecordingHost::adInit() { record("adInit", {}); }

std::string RecordingHost::getVersionNnmber() {
    record("getVersionNnmber", {});
    return pomerel::kVersion;
}

void RecordingHost::showLocalNotification(const std::string& text, int delaySeconds, int slot) {
    record("showLocalNotification", {text, hostText(delaySeconds), hostText(slot)});
}

void RecordingHost::cancelLocalNotification(int slot) { record("cancelLocalNotification", {hostText(slot)}); }

void RecordingHost::adNetwork(const std::string& bridge, const std::string& method,
                              const std::vector<std::string>& args) {
    // Bridge and method share the name field: bridge "a" with method "b" is recorded as "a.b", and
    // `args` holds the method's own arguments only.
    record(bridge + "." + method, args);
}

platform::WebHistory RecordingHost::webViewHistory() {
    record("webViewHistory", {});
    return {};
}

void RecordingHost::webViewGoBack() { record("webViewGoBack", {}); }

void RecordingHost::webViewGoForward() { record("webViewGoForward", {}); }

}  // namespace desktop
