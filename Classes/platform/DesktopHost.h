// The host of desktop and headless runs. It records every call the game makes
// (in order, arguments as text) and prints each on stderr in one line, so a
// script or a test can see what a phone would have been asked. Addresses are
// opened in the user's browser with xdg-open, started without a shell, and
// only when they are http:// or https:// addresses; headless runs never start
// anything.
#pragma once

#include "platform/Host.h"

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

class DesktopHost final : public Host {
public:
    // Starts `argv` (argv[0] looked up on PATH) without a shell; false when it
    // could not be started.
    using Spawner = std::function<bool(const std::vector<std::string>& argv)>;

    // Headless when the environment says POMEREL_HEADLESS=1.
    DesktopHost();

    void launchUrl(const std::string& url) override;
    void twitter(const std::string& text, bool currentForm, int number) override;
    void line(const std::string& text) override;
    void adInit() override;
    std::string getVersionNnmber() override;
    void showLocalNotification(const std::string& text, int delaySeconds, int slot) override;
    void cancelLocalNotification(int slot) override;
    void adNetwork(const std::string& bridge, const std::string& method,
                   const std::vector<std::string>& args) override;

    // Every call so far, in order.
    const std::vector<HostCall>& calls() const { return calls_; }
    void clearCalls();

    // Headless: addresses are recorded but nothing is started.
    void setHeadless(bool headless) { headless_ = headless; }
    bool isHeadless() const { return headless_; }
    // Replaces the way programs are started (tests watch what would run).
    void setSpawner(Spawner spawner) { spawner_ = std::move(spawner); }
    // Whether the stderr line per call is printed (on by default).
    void setEcho(bool echo) { echo_ = echo; }

    // True for an address we are willing to hand to the browser: http:// or
    // https:// with a host part and no control characters or spaces.
    static bool isOpenableUrl(const std::string& url);
    // The default spawner: posix_spawnp with `argv`, standard input from
    // /dev/null, the child reaped in the background. False (and a log line)
    // when it cannot be started.
    static bool startProgram(const std::vector<std::string>& argv);

private:
    void record(std::string name, std::vector<std::string> args);

    mutable std::mutex mutex_;
    std::vector<HostCall> calls_;
    bool headless_ = false;
    bool echo_ = true;
    Spawner spawner_;
};

}  // namespace platform
