// The player's keys become the window driver's hooks; nothing else is hooked.
#include "engine/platform/WindowRun.h"

#include "engine/platform/ShellHooks.h"
#include "engine/platform/WindowDriver.h"

#include <utility>

namespace engine {

int runInWindow(Runtime& runtime, Application& app, PlayerKeys keys) {
    ShellHooks hooks;
    hooks.escapePressed = std::move(keys.escapePressed);
    hooks.navigate = std::move(keys.navigate);
    hooks.scrolled = std::move(keys.scrolled);
    WindowDriver driver(runtime, app, std::move(hooks));
    return driver.run();
}

}  // namespace engine
