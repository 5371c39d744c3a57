// The game's application object. The shell (window or headless) creates one
// and calls it when the game has launched, when it goes to the background and
// when it comes back. It keeps no state of its own.
#pragma once

#include "engine/app/AppSettings.h"
#include "engine/app/Application.h"
#include "engine/render/TextStyle.h"

#include <string_view>

class GameApp final : public engine::Application {
public:
    GameApp() = default;

    // What the engine is told about the game before it starts: the 640 × 960
    // design canvas, the window title, the saved-state and lock file names,
    // the name of a second running copy, the log prefix and the text style
    // of the Japanese texts.
    static engine::AppSettings settings();
    // How the labels lay out text in `language` ("ja", "en"): its line
    // breaking rules and the game's line spacing.
    static engine::TextStyle textStyle(std::string_view language);

    // Content lookup, frame interval, ads, then the title scene. True on success.
    bool onLaunched() override;
    // The frame loop and the music stop; the ad networks are told to pause.
    void onBackground() override;
    // The reverse of onBackground, in the reverse roles: loop, music, ads.
    void onForeground() override;
};
