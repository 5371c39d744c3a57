// The host of headless runs (and the base of the window's desktop host): it
// records every call the game makes, in order, arguments as text, and prints
// each on stderr in one line, so a script (`host FILE`) or a test can see
// what a phone would have been asked. It starts nothing.
#pragma once

#include "platform/Host.h"

#include <mutex>
#include <string>
#include <vector>

namespace desktop {

class RecordingHost : public platform::Host {
public:
    void launchUrl(const std::string& url) override;
    void twitter(const std::string& text, bool currentForm, int number) override;
    void line(const std::string& text) override;
    void adInit() override;
    // The build's version (pomerel/Version.h).
    std::string getVersionNnmber() override;
    void showLocalNotification(const std::string& text, int delaySeconds, int slot) override;
    void cancelLocalNotification(int slot) override;
    void adNetwork(const std::string& bridge, const std::string& method,
                   const std::vector<std::string>& args) override;
    // No web view here: never any history.
    platform::WebHistory webViewHistory() override;
    void webViewGoBack() override;
    void webViewGoForward() override;

    // Every call so far, in order.
    std::vector<platform::HostCall> calls() const;
    // The same as the `host FILE` dump: [{"call": NAME, "args": [TEXT, …]}, …].
    std::string callsJson() const;
    void clearCalls();
    // Whether the stderr line per call is printed (on by default).
    void setEcho(bool echo) { echo_ = echo; }
    // Whether calls are kept for calls() (on by default). A run that never
    // asks for them keeps none: the record would grow with every call for
    // as long as the game runs.
    void setRecording(bool recording);

    // `text` quoted for a one-line log: quotes, backslashes and control
    // characters escaped.
    static std::string quoted(const std::string& text);

protected:
    // Keeps one call (and prints it when echoing); for hosts built on this one.
    void record(std::string name, std::vector<std::string> args);

private:

    mutable std::mutex mutex_;
    std::vector<platform::HostCall> calls_;
    bool echo_ = true;
    bool recording_ = true;
};

}  // namespace desktop
