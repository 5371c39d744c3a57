// Where a window opens from the place saved last time, on the displays there
// are now: the saved size and position when they still make sense, the
// first-run size centred when they do not.
#include "engine/platform/WindowPlace.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

// The whole opening becomes one string, so a single comparison covers place, size and both flags.
// An absent x or y reads "centred", and a flag is written only when set, so one set by mistake
// fails the case too.
std::string describe(const WindowOpening& o) {
    return (o.x ? std::to_string(*o.x) : "centred") + "," + (o.y ? std::to_string(*o.y) : "centred") + " " +
           std::to_string(o.width) + "x" + std::to_string(o.height) + (o.maximized ? " maximised" : "") +
           (o.fullscreen ? " fullscreen" : "");
}

TEST(PlaceWindow, ReopensWhereItWasWhenTheDesktopStillHasRoomForIt) {
    // On the 728-high area nine tenths is 655.2, and 640 x 655.2 / 960 is 436.8, which gives the
    // 436x655 expected below. At 1200 high the limit is 1080, so 640x960 stays as it is.
    const Size design{640, 960};
    // A laptop screen (usable area below a 40-point panel) and a second
    // screen to its right.
    const std::vector<DisplayArea> two = {{0, 40, 1366, 728}, {1366, 0, 1920, 1080}};
    // With this screen alone, a window saved at x 1500 lies past the right edge at 1366.
    const std::vector<DisplayArea> one = {{0, 40, 1366, 728}};
    const struct {
        const char* what;
        // Size and position are judged apart: 10x10 at 100,60 keeps its position but not its size,
        // while 400x600 at y -30 keeps its size but not its position.
        WindowPlace saved;
        std::vector<DisplayArea> displays;
        // Either this or the saved fullscreen state is enough to open fullscreen.
        bool fullscreenFlag;
        const char* opens;
    } cases[] = {
        {"a first run: the design size shrunk to nine tenths of the height", {}, one, false, "centred,centred 436x655"},
        {"a first run on a large screen: the design size", {}, {{0, 0, 1920, 1200}}, false, "centred,centred 640x960"},
        {"saved size and position", {100, 60, 400, 600, false, false}, one, false, "100,60 400x600"},
        {"on the second screen", {1500, 100, 600, 900, false, false}, two, false, "1500,100 600x900"},
        {"the second screen unplugged: centred on the first", {1500, 100, 400, 600, false, false}, one, false,
         "centred,centred 400x600"},
        {"too tall for the screen it opens on", {1500, 100, 600, 900, false, false}, one, false,
         "centred,centred 436x655"},
        {"the title bar above the screen's top", {100, -30, 400, 600, false, false}, one, false,
         "centred,centred 400x600"},
        {"partly off the left edge, its title bar still reachable", {-300, 60, 400, 600, false, false}, one, false,
         "-300,60 400x600"},
        {"a size too small to be a window", {100, 60, 10, 10, false, false}, one, false, "100,60 436x655"},
        {"never moved: centred at its size", {std::nullopt, std::nullopt, 400, 600, false, false}, one, false,
         "centred,centred 400x600"},
        {"maximised", {100, 60, 400, 600, true, false}, one, false, "100,60 400x600 maximised"},
        {"fullscreen last time", {100, 60, 400, 600, false, true}, one, false, "100,60 400x600 fullscreen"},
        {"--fullscreen", {100, 60, 400, 600, false, false}, one, true, "100,60 400x600 fullscreen"},
        {"no display reported", {100, 60, 400, 600, false, false}, {}, false, "centred,centred 400x600"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(describe(placeWindow(c.saved, design, c.displays, c.fullscreenFlag)), c.opens) << c.what;
    }
}

}  // namespace
}  // namespace engine
