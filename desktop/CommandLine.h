// The pomerel executable's flags, read into one plain struct. Reading never
// exits or prints: main decides what a help request or a bad flag does.
//
//   desktop::CommandLine line = desktop::CommandLine::parse(argc, argv);
//   if (line.request == desktop::CommandLine::Request::bad) { print line.error; exit 2 }
#pragma once

#include "app/GameLanguage.h"
#include "engine/core/Time.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace desktop {

struct CommandLine {
    enum class Request { play, help, helpScripts, version, exportSave, importSave, bad };

    Request request = Request::play;
    std::string error;  // with Request::bad: what is wrong, one sentence

    bool headless = false;
    bool fullscreen = false;
    bool mute = false;
    bool drawEveryFrame = false;
    bool referenceDrawing = false;
    bool verbose = false;  // log every host call on stderr
    bool checkDrawing = false;   // --check-drawing: every frame drawn in parts checked against a whole drawing
    bool reportStartup = false;  // --report-startup: the time to the first frame shown, on stderr
    // --renderer: "auto" (the default), "software" or "accelerated".
    std::string renderer = "auto";
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> resources;
    std::optional<std::string> script;  // a file, or "-" for standard input
    std::optional<engine::UnixTime> clock;
    std::optional<std::uint32_t> seed;
    std::optional<int> volume;      // percent, 0..100: music and effects for this run
    bool reducedFlashing = false;   // for this run
    std::optional<Language> language;  // --lang: for this run, over the settings and the locale
    std::filesystem::path saveFile;  // with Request::exportSave or importSave

    static CommandLine parse(int argc, const char* const* argv);
    static CommandLine parse(const std::vector<std::string_view>& arguments);

    // The player's flags and keys, for --help (-h).
    static std::string helpText();
    // The flags of headless runs and the script language, for --help-scripts.
    static std::string scriptsHelpText();
};

}  // namespace desktop
