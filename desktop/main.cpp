// Entry point of the pomerel executable: reads the flags, reads and checks a
// headless script before anything is touched, builds the running engine,
// installs the host (the desktop host in a window, the recording host
// headless) and starts the game, then hands it to the window
// loop or to the headless driver.
#include "app/GameLanguage.h"
#include "shell/GameApp.h"
#include "shell/GameShell.h"
#include "shell/KeyControl.h"
#include "save/GameSettings.h"
#include "desktop/CommandLine.h"
#include "desktop/DesktopHost.h"
#include "desktop/HostEvents.h"
#include "desktop/LanguageChoice.h"
#include "desktop/RecordingHost.h"
#include "desktop/RunSettings.h"
#include "desktop/SaveTransfer.h"
#include "desktop/StartupRefusal.h"
#include "desktop/UserFolders.h"
#include "engine/audio/Audio.h"
#include "engine/core/FileAccess.h"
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

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <random>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* kProgram = "pomerel";
// In the content tree, made from the desktop icon by the build.
constexpr const char* kWindowIcon = "window-icon.png";

int refuse(const std::string& message) {
    std::cerr << kProgram << ": " << message << "\nTry 'pomerel --help' for the flags.\n";
    return engine::kExitBadInput;
}

// A start refused after the flags were understood: the line, and in a window
// run the message box.
int refuseStart(const desktop::CommandLine& line, const std::filesystem::path& resources, const std::string& reason,
                int code = engine::kExitFailure) {
    return desktop::StartupRefusal::refuse(code, reason, !line.headless, std::cerr,
                                           desktop::StartupRefusal::showSdlBox,
                                           desktop::StartupRefusal::couldNotStart(resources));
}

std::filesystem::path executableFolder() {
    char* base = SDL_GetBasePath();
    std::filesystem::path folder = base ? std::filesystem::path(base) : std::filesystem::current_path();
    SDL_free(base);
    return folder;
}

// A script is at most this long: the soak's million frames take half a
// megabyte, so anything near it is a mistake (an endless pipe, a wrong file).
constexpr std::size_t kLongestScriptBytes = 64 * 1024 * 1024;

struct ScriptRead {
    std::optional<engine::ScriptParser::Result> script;
    std::string problem;   // why there is none
    bool stopped = false;  // a stop signal came while it was read
};

// Reads and checks the whole script, so a bad line costs nothing: no data
// folder is locked or written before it is known to be good. Nothing when
// the script cannot be read to its end (missing, a folder, a read error, too
// long), so a half-read script never runs as if it were whole. A pipe or
// FIFO is waited on beside the stop signals, so SIGINT ends the wait.
ScriptRead readScript(const std::string& source) {
    engine::ShellHooks hooks;
    hooks.hostEvents = desktop::hostEvents();
    const engine::ScriptParser::HostEventNames names = hooks.hostEventNames();
    ScriptRead read;
    int fd = STDIN_FILENO;
    if (source != "-") {
        fd = ::open(source.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            read.problem = std::strerror(errno);
            return read;
        }
    }
    struct stat status {};
    if (::fstat(fd, &status) == 0 && S_ISDIR(status.st_mode)) {
        read.problem = "it is a folder";
    } else {
        const engine::StreamRead text = engine::readStream(fd, kLongestScriptBytes, engine::StopSignals::wakeFd());
        read.stopped = text.stopped;
        if (text.whole) {
            read.script = engine::ScriptParser::parse(std::string_view(text.text), names);
        } else {
            read.problem = text.problem;
        }
    }
    if (fd != STDIN_FILENO) ::close(fd);
    return read;
}

// The language of this run, in use before the first scene is built. A
// content folder without that language's lists plays in Japanese rather
// than in holes.
void startLanguage(const desktop::CommandLine& line, const std::filesystem::path& resources) {
    GameShell::startLanguage(resources, desktop::chooseLanguage(line.language, GameSettings::current().values().language,
                                                                desktop::Locale::fromEnvironment()));
}

engine::ShellHooks hooksFor(const desktop::RecordingHost& host) {
    engine::ShellHooks hooks;
    hooks.hostEvents = desktop::hostEvents();
    hooks.windowPlaceChanged = [](const engine::WindowPlace& place) { GameSettings::current().setWindowPlace(place); };
    hooks.escapePressed = GameShell::escapePressed;
    hooks.navigate = [](engine::NavigationCommand command) { KeyControl::navigate(command); };
    hooks.scrolled = [](float notches) { KeyControl::scroll(notches); };
    hooks.hostCallsJson = [&host] { return host.callsJson(); };
    return hooks;
}

// The end of a --check-drawing run: the frames checked, and a failure when one differed.
int reportDrawingCheck(const engine::Runtime& runtime, int code) {
    if (const std::optional<long> frame = runtime.firstDifferentFrame()) {
        std::cerr << kProgram << ": drawing check: frame " << *frame << " of " << runtime.checkedFrames()
                  << " checked differs between drawing in parts and drawing whole\n";
        return code == engine::kExitOk ? engine::kExitFailure : code;
    }
    std::cerr << kProgram << ": drawing check: " << runtime.checkedFrames()
              << " frames drawn in parts, each the same as drawn whole\n";
    return code;
}

int play(const desktop::CommandLine& line, std::chrono::steady_clock::time_point started) {
    std::vector<engine::ScriptCommand> commands;
    if (line.script) {
        ScriptRead read = readScript(*line.script);
        // A stop that came as the input ended counts as one during the read.
        if (read.stopped || engine::StopSignals::received() != 0) {
            std::cerr << kProgram << ": stopped by signal " << engine::StopSignals::received()
                      << " while reading the script; nothing was run\n";
            return engine::StopSignals::exitCode();
        }
        if (!read.script) {
            std::cerr << kProgram << ": cannot read the script " << *line.script << ": " << read.problem << "\n";
            return engine::kExitBadInput;
        }
        if (read.script->error) {
            std::cerr << kProgram << ": " << read.script->error->text() << "\n";
            return engine::kExitBadInput;
        }
        commands = std::move(read.script->commands);
    }

    engine::RuntimeOptions options;
    options.app = GameApp::settings();
    options.headless = line.headless;
    options.fullscreen = line.fullscreen;
    options.mute = line.mute;
    options.rememberEffects = false;  // nothing in a run reads them
    options.referenceDrawing = line.referenceDrawing;
    options.checkDrawing = line.checkDrawing;
    options.drawEveryFrame = line.drawEveryFrame || line.checkDrawing;
    options.reportStartup = line.reportStartup;
    options.started = started;
    if (line.renderer == "software") options.renderer = engine::RendererChoice::software;
    if (line.renderer == "accelerated") options.renderer = engine::RendererChoice::accelerated;
    options.clockStart = line.clock;
    options.seed = line.seed ? *line.seed : std::random_device{}();
    options.resources = line.resources
                            ? *line.resources
                            : desktop::defaultResourcesDirectory(executableFolder(), POMEREL_INSTALLED_CONTENT);
    if (const std::optional<std::string> missing = GameShell::missingList(options.resources, Language::japanese)) {
        return refuseStart(line, options.resources,
                           options.resources.string() + " is no content folder of the game (" + *missing +
                               " is missing); give --resources the folder that holds Lists/");
    }
    std::string error;
    options.dataDir = line.dataDir ? line.dataDir : desktop::defaultDataDirectory(&error);
    if (!options.dataDir) return refuseStart(line, options.resources, error);
    options.windowPlace = [dataDir = *options.dataDir, &line] {
        // The settings are read here, once the data folder is locked; the
        // window opens where the player last left it.
        desktop::RunSettings::start(dataDir, line);
        return GameSettings::current().windowPlace();
    };
    options.windowIcon = options.resources / kWindowIcon;
    if (line.headless) {
        // Headless runs touch no sound device; SDL would otherwise try ALSA.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }

    // The host outlives the runtime: nodes may still call it while they go.
    desktop::RecordingHost recordingHost;
    desktop::DesktopHost desktopHost;
    desktop::RecordingHost& host = line.headless ? recordingHost : desktopHost;
    // The calls show in `host FILE` dumps whatever the flag; on stderr only
    // when asked, so a player's terminal is not filled with ad slots.
    host.setEcho(line.verbose);
    // Only a script's `host FILE` reads the record of calls: a run without
    // one keeps none, or the record would grow for as long as it runs.
    host.setRecording(std::any_of(commands.begin(), commands.end(),
                                  [](const engine::ScriptCommand& command) { return command.verb == engine::ScriptVerb::host; }));
    platform::Host::set(&host);
    int code = engine::kExitOk;
    {
        int failure = engine::kExitFailure;
        std::unique_ptr<engine::Runtime> runtime = engine::Runtime::create(options, &error, &failure);
        if (!runtime) {
            platform::Host::set(nullptr);
            return refuseStart(line, options.resources, error, failure);
        }
        GameSettings::current().applyTo(runtime->audio());
        startLanguage(line, options.resources);
        const engine::ShellHooks hooks = hooksFor(host);
        GameApp app;
        if (!app.onLaunched()) {
            code = refuseStart(line, options.resources, "the game could not start");
        } else if (line.headless) {
            engine::HeadlessDriver driver(*runtime, app, hooks);
            code = driver.run(commands, std::cerr);
            if (line.checkDrawing) code = reportDrawingCheck(*runtime, code);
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
    const auto started = std::chrono::steady_clock::now();
    // A closed standard error or output is nothing to die of: the line is
    // lost, the run goes on. A file grown past the size limit is a failed
    // write, reported as one.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
    const desktop::CommandLine line = desktop::CommandLine::parse(argc, argv);
    switch (line.request) {
        case desktop::CommandLine::Request::bad:
            return refuse(line.error);
        case desktop::CommandLine::Request::help:
            std::cout << desktop::CommandLine::helpText();
            return engine::kExitOk;
        case desktop::CommandLine::Request::helpScripts:
            std::cout << desktop::CommandLine::scriptsHelpText();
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
    const int code = play(line, started);
    // Everything SDL started for the run (video, audio, its helper threads)
    // goes before the process does.
    SDL_Quit();
    return code;
}
