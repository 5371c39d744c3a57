// Entry point of the pomerel executable: reads the flags, reads and checks a
// headless script before anything is touched, builds the running engine,
// installs the host (the desktop host in a window, the recording host
// headless) and starts the game, then hands it to the window
// loop or to the headless driver.
#include "app/GameApp.h"
#include "app/GameShell.h"
#include "save/GameSettings.h"
#include "desktop/CommandLine.h"
#include "desktop/DesktopHost.h"
#include "desktop/RecordingHost.h"
#include "desktop/SaveTransfer.h"
#include "desktop/UserFolders.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/platform/HeadlessDriver.h"
#include "engine/platform/Runtime.h"
#include "engine/platform/Script.h"
#include "engine/platform/ShellHooks.h"
#include "engine/platform/StopSignals.h"
#include "engine/platform/WindowDriver.h"
#include "platform/Host.h"
#include "pomerel/Version.h"

#include <SDL.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <random>
#include <system_error>

namespace {

constexpr const char* kProgram = "pomerel";

int refuse(const std::string& message) {
    std::cerr << kProgram << ": " << message << "\nTry 'pomerel --help' for the flags.\n";
    return engine::kExitBadInput;
}

std::filesystem::path executableFolder() {
    char* base = SDL_GetBasePath();
    std::filesystem::path folder = base ? std::filesystem::path(base) : std::filesystem::current_path();
    SDL_free(base);
    return folder;
}

// Reads and checks the whole script, so a bad line costs nothing: no data
// folder is locked or written before it is known to be good.
// Nothing when the script cannot be read to its end (missing, a folder, a
// read error), so a half-read script never runs as if it were whole.
std::optional<engine::ScriptParser::Result> readScript(const std::string& source) {
    if (source == "-") {
        engine::ScriptParser::Result result = engine::ScriptParser::parse(std::cin);
        if (std::cin.bad()) return std::nullopt;
        return result;
    }
    std::error_code ec;
    if (std::filesystem::is_directory(source, ec)) return std::nullopt;
    std::ifstream file(std::filesystem::path(source), std::ios::binary);
    if (!file) return std::nullopt;
    engine::ScriptParser::Result result = engine::ScriptParser::parse(file);
    if (file.bad()) return std::nullopt;
    return result;
}

engine::ShellHooks hooksFor(const desktop::RecordingHost& host) {
    engine::ShellHooks hooks = GameShell::hooks();
    hooks.hostCalls = [&host] {
        std::vector<engine::RecordedHostCall> calls;
        for (const platform::HostCall& call : host.calls()) calls.push_back({call.name, call.args});
        return calls;
    };
    return hooks;
}

// The player's settings with this run's flags on top (the flags are not written back).
void startSettings(const desktop::CommandLine& line, const std::filesystem::path& dataDir, engine::Audio& audio) {
    GameShell::startSettings(dataDir, audio, [&line](GameSettings::Values& values) {
        if (line.volume) values.musicVolume = values.effectsVolume = static_cast<float>(*line.volume) / 100.0f;
        if (line.mute) values.muted = true;
        if (line.reducedFlashing) values.reducedFlashing = true;
    });
}

// The window opens at the size it had when the player last left it.
void restoreWindowSize(engine::Runtime& runtime) {
    const GameSettings::Values& values = GameSettings::current().values();
    SDL_Window* window = runtime.window();
    if (!window || values.windowWidth <= 0 || values.windowHeight <= 0) return;
    if (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) return;
    SDL_SetWindowSize(window, values.windowWidth, values.windowHeight);
    SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

int play(const desktop::CommandLine& line) {
    std::vector<engine::ScriptCommand> commands;
    if (line.script) {
        std::optional<engine::ScriptParser::Result> script = readScript(*line.script);
        if (!script) {
            std::cerr << kProgram << ": cannot read the script " << *line.script << "\n";
            return engine::kExitBadInput;
        }
        if (script->error) {
            std::cerr << kProgram << ": " << script->error->text() << "\n";
            return engine::kExitBadInput;
        }
        commands = std::move(script->commands);
    }

    engine::RuntimeOptions options;
    options.app = GameApp::settings();
    options.headless = line.headless;
    options.fullscreen = line.fullscreen;
    options.mute = line.mute;
    options.drawEveryFrame = line.drawEveryFrame;
    options.referenceDrawing = line.referenceDrawing;
    if (line.renderer == "software") options.renderer = engine::RendererChoice::software;
    if (line.renderer == "accelerated") options.renderer = engine::RendererChoice::accelerated;
    options.clockStart = line.clock;
    options.seed = line.seed ? *line.seed : std::random_device{}();
    options.resources =
        line.resources ? *line.resources : desktop::defaultResourcesDirectory(executableFolder(), POMEREL_INSTALLED_CONTENT);
    if (const std::optional<std::string> missing = GameShell::missingList(options.resources)) {
        std::cerr << kProgram << ": " << options.resources.string() << " is no content folder of the game (" << *missing
                  << " is missing); give --resources the folder that holds Lists/\n";
        return engine::kExitFailure;
    }
    std::string error;
    options.dataDir = line.dataDir ? line.dataDir : desktop::defaultDataDirectory(&error);
    if (!options.dataDir) {
        std::cerr << kProgram << ": " << error << "\n";
        return engine::kExitFailure;
    }
    if (line.headless) {
        // Headless runs touch no sound device; SDL would otherwise try ALSA.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }

    // The host outlives the runtime: nodes may still call it while they go.
    desktop::RecordingHost recordingHost;
    desktop::DesktopHost desktopHost;
    desktop::RecordingHost& host = line.headless ? recordingHost : desktopHost;
    platform::Host::set(&host);
    int code = engine::kExitOk;
    {
        std::unique_ptr<engine::Runtime> runtime = engine::Runtime::create(options, &error);
        if (!runtime) {
            platform::Host::set(nullptr);
            std::cerr << kProgram << ": " << error << "\n";
            return engine::kExitFailure;
        }
        startSettings(line, *options.dataDir, runtime->audio());
        restoreWindowSize(*runtime);
        const engine::ShellHooks hooks = hooksFor(host);
        GameApp app;
        if (!app.onLaunched()) {
            std::cerr << kProgram << ": the game could not start\n";
            code = engine::kExitFailure;
        } else if (line.headless) {
            engine::HeadlessDriver driver(*runtime, app, hooks);
            code = driver.run(commands, std::cerr);
        } else {
            engine::WindowDriver driver(*runtime, app, hooks);
            code = driver.run();
        }
    }
    platform::Host::set(nullptr);
    return code;
}

int transferSave(const desktop::CommandLine& line) {
    std::string error;
    const std::optional<std::filesystem::path> dataDir = line.dataDir ? line.dataDir : desktop::defaultDataDirectory(&error);
    if (!dataDir) {
        std::cerr << kProgram << ": " << error << "\n";
        return engine::kExitFailure;
    }
    if (line.request == desktop::CommandLine::Request::exportSave) {
        return desktop::SaveTransfer::exportTo(*dataDir, line.saveFile, std::cerr);
    }
    return desktop::SaveTransfer::importFrom(*dataDir, line.saveFile, std::cerr);
}

}  // namespace

int main(int argc, char** argv) {
    const desktop::CommandLine line = desktop::CommandLine::parse(argc, argv);
    switch (line.request) {
        case desktop::CommandLine::Request::bad:
            return refuse(line.error);
        case desktop::CommandLine::Request::help:
            std::cout << desktop::CommandLine::helpText();
            return engine::kExitOk;
        case desktop::CommandLine::Request::version:
            std::cout << kProgram << " " << pomerel::kVersion << "\n";
            return engine::kExitOk;
        case desktop::CommandLine::Request::exportSave:
        case desktop::CommandLine::Request::importSave:
            return transferSave(line);
        case desktop::CommandLine::Request::play:
            break;
    }
    engine::StopSignals::install();
    const int code = play(line);
    // Everything SDL started for the run (video, audio, its helper threads)
    // goes before the process does.
    SDL_Quit();
    return code;
}
