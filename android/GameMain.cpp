// The game's main on the phone. SDL's Java activity starts it on a thread of
// its own once the window exists, by the name SDL_main, with the arguments
// the host's activity gives (GameArguments). It starts the same game as the
// desktop's main, without what only a desktop has: no flags, scripts or
// headless runs, no recording host (JNI_OnLoad installed the phone's), no
// window size to restore and no stop signals. The window is the whole
// screen, drawn by the graphics card, and log lines go to the system log.
// It uses the engine's public headers only: the window loop through
// runInWindow, which takes nothing but what the player's keys mean.
#include "android/GameArguments.h"

#include "app/GameLanguage.h"
#include "save/GameSettings.h"
#include "shell/GameApp.h"
#include "shell/GameShell.h"
#include "shell/KeyControl.h"

#include "engine/core/Log.h"
#include "engine/platform/ExitCodes.h"
#include "engine/platform/Runtime.h"
#include "engine/platform/WindowRun.h"

#include <jni.h>

#include <optional>
#include <random>
#include <string>
#include <utility>

#if defined(__ANDROID__)
#include <android/log.h>
#endif

namespace {

#if defined(__ANDROID__)
// logcat: the prefix is the tag, each line one entry.
void toSystemLog(std::string_view prefix, std::string_view line) {
    const std::string tag(prefix);
    const std::string text(line);
    __android_log_write(ANDROID_LOG_INFO, tag.c_str(), text.c_str());
}
#endif

int runGame(const GameArguments& arguments) {
    if (const std::optional<std::string> missing = GameShell::missingList(arguments.resources)) {
        engine::logLine(arguments.resources.string() + " holds no content of the game (" + *missing + " is missing)");
        return engine::kExitFailure;
    }
    engine::RuntimeOptions options;
    options.app = GameApp::settings();
    options.headless = false;
    options.fullscreen = true;
    // A phone always has a graphics device (the desktop looks for /dev/dri).
    options.renderer = engine::RendererChoice::accelerated;
    options.resources = arguments.resources;
    options.dataDir = arguments.dataDir;
    options.seed = std::random_device{}();
    std::string error;
    std::unique_ptr<engine::Runtime> runtime = engine::Runtime::create(options, &error);
    if (!runtime) {
        engine::logLine(error);
        return engine::kExitFailure;
    }
    GameShell::startSettings(arguments.dataDir, runtime->audio());
    // The language chosen in the settings, else the phone's, where the
    // content has its lists.
    GameShell::startLanguage(arguments.resources,
                             GameSettings::current().values().language.value_or(arguments.language()));
    GameApp app;
    if (!app.onLaunched()) {
        engine::logLine("the game could not start");
        return engine::kExitFailure;
    }
    // The host's callbacks come over JNI (JniCallbacks.cpp), not as the shell's host events.
    engine::PlayerKeys keys;
    keys.escapePressed = GameShell::escapePressed;
    keys.navigate = [](engine::NavigationCommand command) { KeyControl::navigate(command); };
    keys.scrolled = [](float notches) { KeyControl::scroll(notches); };
    return engine::runInWindow(*runtime, app, std::move(keys));
}

}  // namespace

extern "C" JNIEXPORT int SDL_main(int argc, char* argv[]) {
#if defined(__ANDROID__)
    engine::setLogWriter(toSystemLog);
#endif
    engine::setLogPrefix(GameApp::settings().logPrefix);
    const GameArguments arguments = GameArguments::parse(argc, argv);
    if (!arguments.error.empty()) {
        engine::logLine(arguments.error);
        return engine::kExitBadInput;
    }
    return runGame(arguments);
}
