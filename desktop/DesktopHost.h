// The host of window runs: it records and prints every call as the
// recording host does, and opens addresses in the user's browser with
// xdg-open, started without a shell, and only when they are http:// or
// https:// addresses.
#pragma once

#include "desktop/RecordingHost.h"

#include <functional>
#include <string>
#include <vector>

namespace desktop {

class DesktopHost final : public RecordingHost {
public:
    // Starts `argv` (argv[0] looked up on PATH) without a shell; false when it
    // could not be started.
    using Spawner = std::function<bool(const std::vector<std::string>& argv)>;

    DesktopHost();

    void launchUrl(const std::string& url) override;

    // Replaces the way programs are started (tests watch what would run).
    void setSpawner(Spawner spawner) { spawner_ = std::move(spawner); }

    // True for an address we are willing to hand to the browser: http:// or
    // https:// with a host part and no control characters or spaces.
    static bool isOpenableUrl(const std::string& url);
    // The default spawner: posix_spawnp with `argv`, standard input from
    // /dev/null, the child reaped in the background. False (and a log line)
    // when it cannot be started.
    static bool startProgram(const std::vector<std::string>& argv);

private:
    Spawner spawner_;
};

}  // namespace desktop
