// The headless script language: one command a line, blank lines ignored. A
// "#" first on a line, or standing alone after a command ("tap 1 2 # why"),
// starts a comment; inside a word it is kept, so "Menu#3" and "#5" stay
// queries. A whole script is parsed before anything runs, so a
// typo on the last line costs no run; one of more than kMostLines lines is
// refused at the first line beyond.
//
//   wait S                     run S seconds of frames (round(S × 60) frames)
//   clock UNIX | clock +S      set or move the wall clock, no frames
//   tap X Y                    touch began and ended at a design point
//   press X Y / release X Y    the two halves of a touch
//   drag X1 Y1 X2 Y2 S         began, moves spread over S seconds of frames, ended
//   tap-node QUERY             tap the centre of the first visible match (NodeQuery)
//   tap-node? QUERY            the same, nothing when none matches
//   background / foreground    the application leaves and comes back
//   host NAME                  a host event the shell offers (ShellHooks)
//   key NAME                   a key of the window (escape, return, space, tab,
//                              shift+tab, up, down, left, right, pageup,
//                              pagedown, f11, m)
//   wheel NOTCHES              the mouse wheel, positive away from the player
//   pad BUTTON                 a controller's button (up, down, left, right, a, b, start)
//   shot FILE, tree FILE, store FILE, host FILE   PNG / JSON dumps
//   quit                       end the run
#pragma once

#include "engine/core/Geometry.h"

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class ScriptVerb {
    wait,
    setClock,
    moveClock,
    tap,
    press,
    release,
    drag,
    tapNode,
    tapNodeIfAny,
    background,
    foreground,
    hostEvent,
    key,
    wheel,
    pad,
    shot,
    tree,
    store,
    host,
    quit,
};

struct ScriptCommand {
    ScriptVerb verb = ScriptVerb::quit;
    int line = 0;
    std::int64_t frames = 0;   // wait, drag
    std::int64_t seconds = 0;  // clock: the time to set, or the move
    Point from;                // tap, press, release, drag
    Point to;                  // drag
    std::string argument;      // the file of a dump, the query of tap-node, the key or button name, the host event
    float notches = 0;         // wheel
};

struct ScriptError {
    int line = 0;
    std::string message;
    // "script line N: message"
    std::string text() const;
};

// The frame count of `seconds` at the fixed 60 frames a second.
std::int64_t framesForSeconds(double seconds);

class ScriptParser {
public:
    struct Line {
        std::optional<ScriptCommand> command;  // none: blank or comment (or an error)
        std::optional<ScriptError> error;
    };
    struct Result {
        std::vector<ScriptCommand> commands;
        std::optional<ScriptError> error;  // the first bad line; commands are then empty
    };

    // A script has at most this many lines (blank ones and comments
    // included): a million frames of play take some 28,000.
    static constexpr int kMostLines = 1'000'000;

    // `hostEvents` names the host events the shell offers: `host NAME` raises
    // one of them, `host` with any other word writes the host calls there.
    using HostEventNames = std::vector<std::string>;
    static Line parseLine(std::string_view text, int lineNumber, const HostEventNames& hostEvents = {});
    static Result parse(std::istream& input, const HostEventNames& hostEvents = {});
    static Result parse(std::string_view text, const HostEventNames& hostEvents = {});
};

}  // namespace engine
