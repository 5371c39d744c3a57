// Parsing of script lines into commands, with a message naming what is wrong.
#include "engine/platform/Script.h"

#include "engine/core/Time.h"
#include "engine/platform/NodeQuery.h"
#include "engine/platform/ShellInput.h"

#include <algorithm>
#include <charconv>
#include <initializer_list>
#include <cmath>
#include <istream>
#include <map>
#include <sstream>

namespace engine {

namespace {

constexpr double kFramesPerSecond = 60.0;
// Longer waits are surely typos: a day of frames already takes a while, and
// clock moves are the way to skip time.
constexpr double kLongestWaitSeconds = 86400;
// Touches further out than this from the canvas are surely typos too.
constexpr double kFarthestCoordinate = 1e6;
// More notches than a wheel turns in one go is a typo.
constexpr double kMostWheelNotches = 100;
// A bad line is echoed at most this long, its control bytes escaped.
constexpr std::size_t kLongestEcho = 60;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The carriage return counts as a space so that a script with CRLF line ends parses like one with
// LF: getline leaves the "\r" on the line and trim drops it. A newline is not in the set.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Messages are built by appending: GCC 12 at -O3 falsely warns (-Wrestrict)
// on a literal followed by "+ std::string", which breaks release builds.
std::string joined(std::initializer_list<std::string_view> parts) {
    // The parts are only viewed until the call's full expression ends, so a temporary such as a
    // std::to_string result may be passed directly. The returned string owns its copy.
    std::string out;
    for (std::string_view part : parts) out.append(part);
    return out;
}

// The user's text as a message may show it: control bytes as \xNN, cut
// after kLongestEcho bytes (never inside a UTF-8 sequence).
std::string shown(std::string_view text) {
    // The limit counts bytes of the input, not of the output: an escaped byte takes four
    // characters, so 60 control bytes come out as 240.
    std::string out;
    std::size_t i = 0;
    for (; i < text.size() && i < kLongestEcho; ++i) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed, fall below
        // 0x20 and be escaped, which would tear UTF-8 text apart. With it, 0x1B becomes "\x1B" and
        // "é" passes through unchanged.
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x20 || byte == 0x7f) {
            static constexpr char kHex[] = "0123456789ABCDEF";
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xf];
        } else {
            out += text[i];
        }
    }
    if (i < text.size()) {
        // Back off to the start of a UTF-8 sequence cut in the middle.
        while (!out.empty() && (static_cast<unsigned char>(out.back()) & 0xC0) == 0x80) out.pop_back();
        // The loop above removed the continuation bytes, so what is left at the end may be their
        // lead byte, which must go as well. A sequence that happened to end exactly at the cut is
        // dropped too; an ASCII character there stays.
        if (!out.empty() && static_cast<unsigned char>(out.back()) >= 0xC0) out.pop_back();
        out += "…";
    }
    return out;
}

std::string_view trim(std::string_view text) {
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

// A "#" opens a comment as the first thing on a line, or as a word of its own
// ("# why") after a command. Inside a word it is part of it, so queries such
// as "Menu#3" and "#5" and file names such as "shot#1.png" keep it.
std::string_view withoutComment(std::string_view text) {
    // Leading spaces are skipped first because a "#" at the start needs no space after it: "  #tap
    // 1 2" is a comment as a whole, and what is returned holds only spaces, which parseLine trims
    // to a blank line.
    std::size_t first = 0;
    while (first < text.size() && isSpace(text[first])) ++first;
    if (first < text.size() && text[first] == '#') return text.substr(0, first);
    for (std::size_t i = first + 1; i < text.size(); ++i) {
        // Both neighbours must be spaces, or the end of the line on the right. "tap 1 2 # why" is
        // cut to "tap 1 2 ", while "shot #1.png" stays whole because a "1" follows the "#".
        // Starting at first + 1 keeps text[i - 1] inside the text.
        const bool wordOfItsOwn = isSpace(text[i - 1]) && (i + 1 == text.size() || isSpace(text[i + 1]));
        if (text[i] == '#' && wordOfItsOwn) return text.substr(0, i);
    }
    return text;
}

// Splits at runs of spaces, so no word is ever empty; fill relies on that when it looks at a
// word's first character. The words are views into `text` and must not outlive it.
std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && isSpace(text[i])) ++i;
        const std::size_t start = i;
        while (i < text.size() && !isSpace(text[i])) ++i;
        if (i > start) out.push_back(text.substr(start, i - start));
    }
    return out;
}

// Accepts the text only when all of it is one finite number. from_chars stops at the first
// character it cannot use, so "1.5s" is caught by comparing the end pointer. It also reads "inf"
// and "nan", hence the isfinite test: a NaN would slip through the range comparisons of the
// callers.
std::optional<double> number(std::string_view text) {
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// The same rule for integers: "10.5" stops at the dot and is refused, and a value too large for 64
// bits comes back as an error, not wrapped. A leading "-" is accepted and a leading "+" is not, so
// the clock case removes the "+" itself.
std::optional<std::int64_t> wholeNumber(std::string_view text) {
    std::int64_t value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

// How the arguments of a verb are read. Verbs with the same arguments share a shape, so a new verb
// of a known shape needs only a row in verbs(); a new shape also needs a case in fill.
enum class Shape { none, seconds, clock, point, drag, query, file, host, key, wheel, pad };

// What the table knows of a verb. The verb here is only the starting value of the command: fill
// turns setClock into moveClock for "clock +S", and host into hostEvent for a name the shell
// offers.
struct VerbInfo {
    ScriptVerb verb;
    Shape shape;
    const char* usage;
};

// Built once, on the first call. The keys view string literals, so they stay valid as long as the
// table. Lookup is exact: "Tap" is unknown, and "tap-node?" is a key of its own, not "tap-node"
// with a suffix.
const std::map<std::string_view, VerbInfo>& verbs() {
    static const std::map<std::string_view, VerbInfo> table = {
        {"wait", {ScriptVerb::wait, Shape::seconds, "wait SECONDS"}},
        {"clock", {ScriptVerb::setClock, Shape::clock, "clock UNIX or clock +SECONDS"}},
        {"tap", {ScriptVerb::tap, Shape::point, "tap X Y"}},
        {"press", {ScriptVerb::press, Shape::point, "press X Y"}},
        {"release", {ScriptVerb::release, Shape::point, "release X Y"}},
        {"drag", {ScriptVerb::drag, Shape::drag, "drag X1 Y1 X2 Y2 SECONDS"}},
        {"tap-node", {ScriptVerb::tapNode, Shape::query, "tap-node QUERY"}},
        {"tap-node?", {ScriptVerb::tapNodeIfAny, Shape::query, "tap-node? QUERY"}},
        {"background", {ScriptVerb::background, Shape::none, "background"}},
        {"foreground", {ScriptVerb::foreground, Shape::none, "foreground"}},
        {"host", {ScriptVerb::host, Shape::host, "host FILE"}},
        {"shot", {ScriptVerb::shot, Shape::file, "shot FILE"}},
        {"tree", {ScriptVerb::tree, Shape::file, "tree FILE"}},
        {"store", {ScriptVerb::store, Shape::file, "store FILE"}},
        {"key", {ScriptVerb::key, Shape::key, "key NAME"}},
        {"wheel", {ScriptVerb::wheel, Shape::wheel, "wheel NOTCHES"}},
        {"pad", {ScriptVerb::pad, Shape::pad, "pad BUTTON"}},
        {"quit", {ScriptVerb::quit, Shape::none, "quit"}},
    };
    return table;
}

// Returns the problem, or nothing on success, and writes `seconds` only on success; parsePoint
// follows the same pattern. The upper bound also keeps the later frame count small: 86400 seconds
// are 5,184,000 frames.
std::optional<std::string> parseSeconds(std::string_view written, double& seconds) {
    const std::optional<double> value = number(written);
    if (!value) return joined({"\"", shown(written), "\" is not a number of seconds"});
    if (*value < 0) return joined({"seconds cannot be negative (", shown(written), ")"});
    if (*value > kLongestWaitSeconds) {
        return joined({"seconds too large (", shown(written), "; at most 86400, a day of frames: move the clock instead)"});
    }
    seconds = *value;
    return std::nullopt;
}

std::optional<std::string> parsePoint(std::string_view x, std::string_view y, Point& point) {
    const std::optional<double> px = number(x);
    const std::optional<double> py = number(y);
    if (!px) return joined({"\"", shown(x), "\" is not a coordinate"});
    if (!py) return joined({"\"", shown(y), "\" is not a coordinate"});
    // The range is checked on the doubles, before they are narrowed to float. The bound itself is
    // allowed: 1000000 passes, 1000000.5 does not.
    if (std::abs(*px) > kFarthestCoordinate || std::abs(*py) > kFarthestCoordinate) {
        return joined({"coordinates beyond ±1000000 (", shown(x), " ", shown(y), ")"});
    }
    point = {static_cast<float>(*px), static_cast<float>(*py)};
    return std::nullopt;
}

// "a, b or c".
std::string listed(const std::vector<std::string_view>& names) {
    std::string out;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) out += i + 1 == names.size() ? " or " : ", ";
        out += names[i];
    }
    return out;
}

// Fills `command` from the arguments; returns the problem, if any.
// "host NAME1, host NAME2 or host FILE".
std::string hostUsage(const ScriptParser::HostEventNames& hostEvents) {
    std::string usage;
    for (const std::string& name : hostEvents) usage += "host " + name + ", ";
    // Each name has added a trailing ", "; the last one is turned into " or ". The names jump and
    // pause give "host jump, host pause or host FILE"; with no names the result is just "host
    // FILE".
    if (!usage.empty()) usage.replace(usage.size() - 2, 2, " or ");
    return usage + "host FILE";
}

// `args` are the words of `rest`. Shapes made of numbers use the words, while those taking a name
// or a file use `rest`, which keeps inner spaces. After a problem the command may be half filled
// (a new verb, a first point), so the caller must drop it.
std::optional<std::string> fill(ScriptCommand& command, const VerbInfo& info, std::string_view rest,
                                const std::vector<std::string_view>& args,
                                const ScriptParser::HostEventNames& hostEvents) {
    const auto count = [&](std::size_t n) -> std::optional<std::string> {
        if (args.size() == n) return std::nullopt;
        return std::string("expected ") + info.usage;
    };
    switch (info.shape) {
        case Shape::none:
            return count(0);
        case Shape::seconds: {
            if (auto problem = count(1)) return problem;
            double seconds = 0;
            if (auto problem = parseSeconds(args[0], seconds)) return problem;
            command.frames = framesForSeconds(seconds);
            return std::nullopt;
        }
        case Shape::clock: {
            if (auto problem = count(1)) return problem;
            std::string_view text = args[0];
            if (text.front() == '+') {
                // The sign alone decides between the two verbs: "clock 60" sets the time to 60,
                // "clock +60" moves it by 60 seconds.
                command.verb = ScriptVerb::moveClock;
                text.remove_prefix(1);
            }
            const std::optional<std::int64_t> value = wholeNumber(text);
            // With the "+" gone, "+-5" would read as -5, so a second sign is refused here. A lone
            // "+" leaves empty text, for which wholeNumber gives nothing; `!value` must therefore
            // be tested first, before front() is called.
            if (!value || (command.verb == ScriptVerb::moveClock && text.front() == '-')) {
                return joined({"\"", shown(args[0]), "\" is not whole seconds (", info.usage, ")"});
            }
            // One range serves both the time to set and the size of a move. For a move, nothing is
            // known here of the current clock, so where it lands is not checked.
            if (*value < kEarliestSettableTime.seconds() || *value > kLatestSettableTime.seconds()) {
                return joined({"\"", shown(args[0]), "\" is outside 0 to ",
                               std::to_string(kLatestSettableTime.seconds()),
                               " seconds (the year 3000)"});
            }
            command.seconds = *value;
            return std::nullopt;
        }
        case Shape::point:
            if (auto problem = count(2)) return problem;
            return parsePoint(args[0], args[1], command.from);
        case Shape::drag: {
            if (auto problem = count(5)) return problem;
            if (auto problem = parsePoint(args[0], args[1], command.from)) return problem;
            if (auto problem = parsePoint(args[2], args[3], command.to)) return problem;
            double seconds = 0;
            if (auto problem = parseSeconds(args[4], seconds)) return problem;
            // "drag 0 0 100 0 0.5" gives 30 frames from (0, 0) to (100, 0). A duration of 0 is
            // accepted and gives 0 frames.
            command.frames = framesForSeconds(seconds);
            return std::nullopt;
        }
        case Shape::query: {
            if (args.empty()) return std::string("expected ") + info.usage;
            if (args.size() > 1) return joined({"a query has no spaces (", shown(rest), ")"});
            std::string problem;
            // The query is parsed only to report a mistake before the run starts; the command
            // keeps its text. The problem goes through shown() as well, so it is escaped and cut
            // like the user's own words.
            if (!NodeQuery::parse(args[0], &problem)) {
                return joined({"bad query \"", shown(args[0]), "\": ", shown(problem)});
            }
            command.argument = std::string(args[0]);
            return std::nullopt;
        }
        case Shape::file:
            if (rest.empty()) return std::string("expected ") + info.usage;
            // The whole rest is the name, so "shot my menu.png" writes to "my menu.png" without
            // quotes.
            command.argument = std::string(rest);
            return std::nullopt;
        case Shape::host:
            if (rest.empty()) return "expected " + hostUsage(hostEvents);
            // An offered event wins over a file of the same name. The match is exact and covers
            // the whole rest; anything else keeps the verb host and is taken as a file name.
            if (std::find(hostEvents.begin(), hostEvents.end(), rest) != hostEvents.end()) command.verb = ScriptVerb::hostEvent;
            command.argument = std::string(rest);
            return std::nullopt;
        case Shape::key:
            // Every key the window answers; fullscreen means nothing headless.
            if (!keyNamed(rest)) {
                return joined({"expected key ", listed(keyNames()), ", not \"", shown(rest), "\""});
            }
            command.argument = std::string(rest);
            return std::nullopt;
        case Shape::pad:
            if (!padButtonNamed(rest)) {
                return joined({"expected pad ", listed(padButtonNames()), ", not \"", shown(rest), "\""});
            }
            command.argument = std::string(rest);
            return std::nullopt;
        case Shape::wheel: {
            if (auto problem = count(1)) return problem;
            const std::optional<double> value = number(args[0]);
            // Fractions such as 0.5 are fine. Zero is refused, in line with the window's own wheel
            // events, where SdlWindowSystem drops a turn of 0.
            if (!value || *value == 0 || std::abs(*value) > kMostWheelNotches) {
                return joined({"\"", shown(args[0]), "\" is not a number of notches (-100 to 100, not 0)"});
            }
            command.notches = static_cast<float>(*value);
            return std::nullopt;
        }
    }
    // Each shape returns in its own case; this line only gives the function a value on the path
    // after the switch.
    return std::nullopt;
}

}  // namespace

std::string ScriptError::text() const { return joined({"script line ", std::to_string(line), ": ", message}); }

std::int64_t framesForSeconds(double seconds) { return std::llround(seconds * kFramesPerSecond); }

// Cuts the comment, splits off the verb, looks it up and lets fill read the rest. The result holds
// a command, an error, or neither for a blank line. Text arguments are copied into the command, so
// `text` may go away afterwards.
ScriptParser::Line ScriptParser::parseLine(std::string_view text, int lineNumber, const HostEventNames& hostEvents) {
    Line result;
    const std::string_view content = trim(withoutComment(text));
    if (content.empty()) return result;

    std::size_t verbEnd = 0;
    while (verbEnd < content.size() && !isSpace(content[verbEnd])) ++verbEnd;
    const std::string_view verbText = content.substr(0, verbEnd);
    // For "shot  my menu.png # why" the content is "shot  my menu.png", the verb "shot" and the
    // rest "my menu.png": spaces around the rest go, those inside it stay.
    const std::string_view rest = trim(content.substr(verbEnd));

    const auto found = verbs().find(verbText);
    if (found == verbs().end()) {
        result.error = ScriptError{lineNumber, joined({"unknown command \"", shown(verbText), "\""})};
        return result;
    }
    ScriptCommand command;
    command.verb = found->second.verb;
    command.line = lineNumber;
    if (std::optional<std::string> problem = fill(command, found->second, rest, words(rest), hostEvents)) {
        result.error = ScriptError{lineNumber, *problem};
        return result;
    }
    result.command = std::move(command);
    return result;
}

// Stops at the first bad line and empties the commands gathered so far, so a caller gets either
// the whole script or an error, not the part before the mistake.
ScriptParser::Result ScriptParser::parse(std::istream& input, const HostEventNames& hostEvents) {
    Result result;
    std::string text;
    int lineNumber = 0;
    while (std::getline(input, text)) {
        if (lineNumber == kMostLines) {
            result.commands.clear();
            result.error = ScriptError{lineNumber + 1, joined({"the script is longer than ", std::to_string(kMostLines),
                                                               " lines"})};
            return result;
        }
        ++lineNumber;
        // Editors on some systems start a UTF-8 file with a byte-order mark.
        if (lineNumber == 1 && text.rfind(kByteOrderMark, 0) == 0) text.erase(0, kByteOrderMark.size());
        Line line = parseLine(text, lineNumber, hostEvents);
        if (line.error) {
            result.commands.clear();
            result.error = std::move(line.error);
            return result;
        }
        // Blank lines and comments add no command but were counted above, so the numbers in
        // messages match those in an editor.
        if (line.command) result.commands.push_back(std::move(*line.command));
    }
    return result;
}

ScriptParser::Result ScriptParser::parse(std::string_view text, const HostEventNames& hostEvents) {
    // The text is copied into a stream so that both overloads share one loop, with the same line
    // limit, byte-order mark and error handling.
    std::istringstream input{std::string(text)};
    return parse(input, hostEvents);
}

}  // namespace engine
