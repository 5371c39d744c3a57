// The host of window runs: it records and prints every call as the
// recording host does, and opens addresses in the user's browser with
// xdg-open, started without a shell, and only when they are http:// or
// https:// addresses. A share opens the service's web share page with the
// text (the post page for the post button, LINE's for LINE) and is then
// reported finished, so a desktop player earns the bonus stage as a phone
// player does. A browser that cannot be started is told to the game, which
// says so on the screen.
#pragma once

#include "desktop/RecordingHost.h"

#include <functional>
#include <string>
#include <vector>

namespace desktop {

class DesktopHost final : public RecordingHost {
public:
    using Callback = std::function<void()>;
    // Starts `argv` (argv[0] looked up on PATH) without a shell; false when it
    // could not be started. `failedLater` runs, on another thread, when the
    // program ends with a failure (xdg-open found no browser).
    using Spawner = std::function<bool(const std::vector<std::string>& argv, Callback failedLater)>;

    // The web share pages; the share text follows, percent-encoded.
    static constexpr const char* kPostPage = "https://twitter.com/intent/tweet?text=";
    static constexpr const char* kLinePage = "https://line.me/R/share?text=";

    DesktopHost();

    void launchUrl(const std::string& url) override;
    void twitter(const std::string& text, bool currentForm, int number) override;
    void line(const std::string& text) override;

    // Replaces the way programs are started (tests watch what would run).
    void setSpawner(Spawner spawner) { spawner_ = std::move(spawner); }
    // What follows a share page that opened (the game hears of a finished
    // share), and a browser that could not be started (the game says so);
    // both may be called from another thread. Tests replace them.
    void setShareFinished(Callback callback) { shareFinished_ = std::move(callback); }
    void setCannotOpen(Callback callback) { cannotOpen_ = std::move(callback); }

    // `text` with every byte but letters, digits and "-._~" as %XX.
    static std::string percentEncoded(const std::string& text);

    // True for an address we are willing to hand to the browser: http:// or
    // https:// with a host part and no control characters or spaces.
    static bool isOpenableUrl(const std::string& url);
    // The default spawner: posix_spawnp with `argv`, standard input from
    // /dev/null, the child reaped in the background (`failedLater` when it
    // ends with a failure). False (and a log line) when it cannot be started.
    static bool startProgram(const std::vector<std::string>& argv, Callback failedLater);

private:
    // Opens `url` in the browser; false when it is refused or no browser
    // could be started.
    bool open(const std::string& url);

    Spawner spawner_;
    Callback shareFinished_;
    Callback cannotOpen_;
};

}  // namespace desktop
