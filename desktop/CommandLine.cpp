// Flag reading: "--flag VALUE" and "--flag=VALUE" both work, -h and -V are
// the short --help and --version, and "--" ends the flags; anything unknown
// or malformed is refused with a sentence naming it.
#include "desktop/CommandLine.h"

#include "engine/core/Time.h"

#include <charconv>
#include <limits>

namespace desktop {

namespace {

enum class Flag {
    help, helpScripts, version, verbose, headless, fullscreen, mute, drawEveryFrame, referenceDrawing, renderer,
    dataDir, resources, script, clock, seed, exportSave, importSave, volume, reducedFlashing, checkDrawing,
    reportStartup, language
};

struct FlagInfo {
    std::string_view name;
    Flag flag;
    bool takesValue;
};

constexpr FlagInfo kFlags[] = {
    {"--help", Flag::help, false},
    {"-h", Flag::help, false},
    {"--help-scripts", Flag::helpScripts, false},
    {"--version", Flag::version, false},
    {"-V", Flag::version, false},
    {"--verbose", Flag::verbose, false},
    {"--headless", Flag::headless, false},
    {"--fullscreen", Flag::fullscreen, false},
    {"--mute", Flag::mute, false},
    {"--draw-every-frame", Flag::drawEveryFrame, false},
    {"--reference-drawing", Flag::referenceDrawing, false},
    {"--check-drawing", Flag::checkDrawing, false},
    {"--report-startup", Flag::reportStartup, false},
    {"--renderer", Flag::renderer, true},
    {"--data-dir", Flag::dataDir, true},
    {"--resources", Flag::resources, true},
    {"--script", Flag::script, true},
    {"--clock", Flag::clock, true},
    {"--seed", Flag::seed, true},
    {"--volume", Flag::volume, true},
    {"--reduced-flashing", Flag::reducedFlashing, false},
    {"--lang", Flag::language, true},
    {"--export-save", Flag::exportSave, true},
    {"--import-save", Flag::importSave, true},
};

const FlagInfo* findFlag(std::string_view name) {
    for (const FlagInfo& info : kFlags) {
        if (info.name == name) return &info;
    }
    return nullptr;
}

template <class Number>
std::optional<Number> wholeNumber(std::string_view text) {
    Number value{};
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

CommandLine bad(std::string message) {
    CommandLine line;
    line.request = CommandLine::Request::bad;
    line.error = std::move(message);
    return line;
}

// Applies one flag with its value; the problem, if any.
std::optional<std::string> apply(CommandLine& line, const FlagInfo& info, std::string_view value) {
    const std::string quoted = "\"" + std::string(value) + "\"";
    switch (info.flag) {
        case Flag::help:
            line.request = CommandLine::Request::help;
            break;
        case Flag::helpScripts:
            if (line.request != CommandLine::Request::help) line.request = CommandLine::Request::helpScripts;
            break;
        case Flag::version:
            if (line.request != CommandLine::Request::help && line.request != CommandLine::Request::helpScripts) {
                line.request = CommandLine::Request::version;
            }
            break;
        case Flag::verbose: line.verbose = true; break;
        case Flag::headless: line.headless = true; break;
        case Flag::fullscreen: line.fullscreen = true; break;
        case Flag::mute: line.mute = true; break;
        case Flag::drawEveryFrame: line.drawEveryFrame = true; break;
        case Flag::referenceDrawing: line.referenceDrawing = true; break;
        case Flag::checkDrawing: line.checkDrawing = true; break;
        case Flag::reportStartup: line.reportStartup = true; break;
        case Flag::renderer:
            if (value != "auto" && value != "software" && value != "accelerated") {
                return "--renderer needs auto, software or accelerated, not " + quoted;
            }
            line.renderer = std::string(value);
            break;
        case Flag::dataDir:
            if (value.empty()) return std::string("--data-dir needs a folder");
            line.dataDir = std::filesystem::path(value);
            break;
        case Flag::resources:
            if (value.empty()) return std::string("--resources needs a folder");
            line.resources = std::filesystem::path(value);
            break;
        case Flag::script:
            if (value.empty()) return std::string("--script needs a file, or - for standard input");
            line.script = std::string(value);
            break;
        case Flag::clock: {
            const auto seconds = wholeNumber<std::int64_t>(value);
            if (!seconds || engine::UnixTime{*seconds} < engine::kEarliestSettableTime ||
                engine::UnixTime{*seconds} > engine::kLatestSettableTime) {
                return "--clock needs whole Unix seconds from 0 to " +
                       std::to_string(engine::kLatestSettableTime.seconds()) +
                       " (the year 3000), not " + quoted;
            }
            line.clock = engine::UnixTime{*seconds};
            break;
        }
        case Flag::seed: {
            const auto seed = wholeNumber<std::uint32_t>(value);
            if (!seed) {
                return "--seed needs a whole number from 0 to " +
                       std::to_string(std::numeric_limits<std::uint32_t>::max()) + ", not " + quoted;
            }
            line.seed = *seed;
            break;
        }
        case Flag::volume: {
            const auto percent = wholeNumber<int>(value);
            if (!percent || *percent < 0 || *percent > 100) {
                return "--volume needs a whole percent from 0 to 100, not " + quoted;
            }
            line.volume = *percent;
            break;
        }
        case Flag::reducedFlashing: line.reducedFlashing = true; break;
        case Flag::language: {
            line.language = GameLanguage::fromCode(value);
            if (!line.language) return "--lang needs ja (Japanese) or en (English), not " + quoted;
            break;
        }
        case Flag::exportSave:
        case Flag::importSave: {
            const bool exporting = info.flag == Flag::exportSave;
            if (value.empty()) return std::string(info.name) + " needs a file";
            if (line.request == CommandLine::Request::exportSave || line.request == CommandLine::Request::importSave) {
                return std::string("--export-save and --import-save take one file, once");
            }
            if (line.request == CommandLine::Request::play) {
                line.request = exporting ? CommandLine::Request::exportSave : CommandLine::Request::importSave;
            }
            line.saveFile = std::filesystem::path(value);
            break;
        }
    }
    return std::nullopt;
}

}  // namespace

CommandLine CommandLine::parse(int argc, const char* const* argv) {
    std::vector<std::string_view> arguments;
    for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
    return parse(arguments);
}

CommandLine CommandLine::parse(const std::vector<std::string_view>& arguments) {
    CommandLine line;
    bool flagsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string_view argument = arguments[i];
        if (argument == "--" && !flagsEnded) {
            flagsEnded = true;
            continue;
        }
        if (flagsEnded) return bad("unexpected argument \"" + std::string(argument) + "\" (pomerel takes flags only)");
        std::optional<std::string_view> attached;
        if (const std::size_t equals = argument.find('='); argument.starts_with("--") && equals != std::string_view::npos) {
            attached = argument.substr(equals + 1);
            argument = argument.substr(0, equals);
        }
        const FlagInfo* info = findFlag(argument);
        if (!info) {
            if (argument.starts_with("-") && argument != "-") return bad("unknown flag " + std::string(argument));
            return bad("unexpected argument \"" + std::string(argument) + "\" (pomerel takes flags only)");
        }
        std::string_view value;
        if (info->takesValue) {
            if (attached) {
                value = *attached;
            } else if (i + 1 < arguments.size()) {
                value = arguments[++i];
            } else {
                return bad(std::string(info->name) + " needs a value");
            }
        } else if (attached) {
            return bad(std::string(info->name) + " takes no value");
        }
        if (std::optional<std::string> problem = apply(line, *info, value)) return bad(*problem);
    }
    if (line.request == Request::exportSave || line.request == Request::importSave) {
        // A transfer runs no game: flags of a run would be ignored in silence.
        if (line.headless || line.fullscreen || line.mute || line.drawEveryFrame || line.resources || line.script ||
            line.clock || line.seed || line.volume || line.reducedFlashing || line.verbose || line.checkDrawing ||
            line.reportStartup || line.language) {
            return bad("--export-save and --import-save take only --data-dir");
        }
        return line;
    }
    if (line.request != Request::play) return line;
    // Flags that only mean something without a window are refused in one, so
    // nobody wonders why a script did not run.
    if (!line.headless) {
        if (line.script) return bad("--script needs --headless");
        if (line.clock) return bad("--clock needs --headless (a window uses the real clock)");
        if (line.drawEveryFrame) return bad("--draw-every-frame needs --headless");
        if (line.checkDrawing) return bad("--check-drawing needs --headless");
    }
    return line;
}

std::string CommandLine::helpText() {
    return R"(Usage: pomerel [FLAGS]

Pomerel, a gentle creature-raising game. Without flags it opens a window.
A click of the mouse is a touch: click a piece of food to feed the creature.

Flags:
  -h, --help           show this help and exit
  --help-scripts       show the flags of headless runs and the script language and exit
  -V, --version        print "pomerel VERSION" and exit
  --data-dir DIR       keep the saved state (pomerel.db) and the settings in DIR
                       (default: $XDG_DATA_HOME/pomerel, usually ~/.local/share/pomerel)
  --resources DIR      the content tree (default: Resources beside the executable,
                       else the installed one)
  --fullscreen         start in desktop fullscreen
  --renderer NAME      how the window draws: auto (the default: the graphics card,
                       or SDL's software renderer when the card's driver only
                       emulates one in software), software, or accelerated
  --mute               start muted
  --volume N           music and effects at N percent (0 to 100) for this run
  --reduced-flashing   the evolution's backdrop fades once instead of flashing, for this run
                       (the settings overlay, Esc in the window, keeps both for good)
  --lang ja|en         the game's language for this run: ja Japanese, en English
                       (default: the language kept in settings.json, else the
                       system locale: LC_ALL, LC_MESSAGES or LANG, the first one
                       set; ja... gives Japanese, any other English, and no
                       locale at all, C or POSIX gives Japanese)
  --verbose            also log every call to the host (ad slots and the like) on stderr
  --report-startup     say on stderr how long the start took, once the first frame
                       is shown (headless: drawn)
  --seed N             seed of the game's random source, 0 to 4294967295
                       (default: a fresh seed each run)
  --export-save FILE   write the saved state to FILE as JSON (the format of the
                       store script command) and exit; takes only --data-dir
  --import-save FILE   check FILE (as --export-save writes it) key by key against
                       the saved state's keys, types and ranges, keep the current
                       save as pomerel.db.backup-<unix time>, install FILE and exit;
                       a refused file changes nothing
  --                   end the flags
Flags that take a value also accept --flag=VALUE.

Keys in the window:
  F11, Alt+Enter       toggle desktop fullscreen
  M                    mute or unmute
  Esc                  open or close the settings (music and effects volume, mute,
                       reduced flashing), kept in settings.json in the data folder
  Enter, Space         at the title: start; elsewhere: press the button in the ring
  Tab, Shift+Tab       move the ring among the buttons of the dialog on top (or
                       of the main screen)
  arrow keys           move the ring: in a dialog among its buttons; on the main
                       screen among the foods (Enter feeds the one in the ring)
  Page Up, Page Down   scroll the terms of use
  mouse wheel          scroll the terms; turn the pages of the book, news and help
A game controller: the D-pad moves the ring, A presses, B closes the dialog on
top, Start opens or closes the settings; it may be plugged in while the game runs.
Leaving the window (focus lost, minimised) pauses the game; coming back resumes it.
The window opens where it was left, at its last size, maximised or fullscreen as it was.

Exit codes: 0 done, 1 could not start (data folder in use, not the game's content
folder, a save of a newer build, no video; in a window a message box says why too;
for --export-save and --import-save also no saved state to export, a file that
cannot be read or written), 2 bad flag or script line, or an import file refused
(the line says which key and why), 3 the last save failed, 130 and 143 ended by
SIGINT or SIGTERM with the state saved.
Both --export-save and --import-save refuse a data folder a running game is using (code 1).

Headless runs and their scripts: pomerel --help-scripts
)";
}

std::string CommandLine::scriptsHelpText() {
    return R"(Usage: pomerel --headless [--script FILE] [FLAGS]

A headless run has no window and no audio device: fixed 1/60 s frames as fast
as possible, drawn only when a script asks for a shot. The other flags of
pomerel --help apply too.

Flags of headless runs:
  --headless           run without a window
  --script FILE        with --headless: the script to run (- reads standard input)
  --clock UNIX         with --headless: start of the virtual wall clock in Unix
                       seconds, 0 to 32503680000 (the year 3000; default: now)
  --seed N             seed of the game's random source, 0 to 4294967295
  --draw-every-frame   with --headless: draw every frame (for benchmarks)
  --reference-drawing  draw every picture the plain, slow way (blend everything,
                       clear every frame, draw every frame whole), to check the
                       fast drawing against
  --check-drawing      with --headless: draw every frame, and check each against
                       a whole plain drawing of it pixel for pixel; the first
                       difference is said and the run exits with code 1

Script commands (one a line; a # first on a line, or standing alone after a command, starts a comment):
  wait S               run S seconds of frames (fractions allowed, at most 86400); the wall clock moves with them
  clock UNIX           set the wall clock without running frames (0 to 32503680000)
  clock +S             move the wall clock S whole seconds on without running frames (not past 32503680000)
  tap X Y              touch down and up at design point X Y (640 x 960, origin bottom left)
  press X Y            touch down
  release X Y          touch up
  drag X1 Y1 X2 Y2 S   touch down, move over S seconds of frames, touch up
  tap-node QUERY       tap the centre of the first visible node matching QUERY:
                       Class, Class#tag, #tag, A/B (B anywhere below A), @image.png
  tap-node? QUERY      the same, but nothing happens when no node matches
  background           the application goes to the background
  foreground           the application comes back
  host share-finished  the host reports a finished share
  host app-finished    the host asks the game to end (the run ends)
  key NAME             a key of the window: escape, return, space, tab, shift+tab,
                       up, down, left, right, pageup, pagedown, f11, m
  wheel NOTCHES        the mouse wheel (positive away from the player, -100 to 100)
  pad BUTTON           a controller's button: up, down, left, right, a, b, start
  shot FILE            write the 640 x 960 canvas as a PNG
  tree FILE            write the scenes' node trees as JSON
  store FILE           write the saved state as JSON
  host FILE            write every call the host received as JSON
  quit                 end the run
Coordinates lie within -1000000 to 1000000. A UTF-8 byte-order mark may start the script.
A script ends with exit code 0; a bad line stops it with exit code 2, naming the line.
SIGINT and SIGTERM end a run with the state saved and exit code 130 or 143; a run whose
last save failed ends with exit code 3.

Keys for testing in the window:
  F5                   the host reports a finished share
  F6                   the host asks the game to end
)";
}

}  // namespace desktop
