// Runs a parsed script against a headless runtime: fixed 1/60 s frames as
// fast as the machine allows, the virtual wall clock moving with them, and
// drawing only when a shot asks (or every frame with --draw-every-frame).
//
//   HeadlessDriver driver(runtime, app, hooks);
//   int code = driver.run(ScriptParser::parse(file).commands, std::cerr);
#pragma once

#include "engine/input/Touch.h"
#include "engine/platform/ExitCodes.h"
#include "engine/platform/Script.h"
#include "engine/platform/ShellHooks.h"
#include "engine/platform/ShellInput.h"

#include <iosfwd>
#include <vector>

namespace engine {

class Application;
class Runtime;

// The end of a run in either shell: a last flush, then the exit code: the
// save failure (said on `errors`), the stop signal, or kExitOk.
int finish(Runtime& runtime, std::ostream& errors);

class HeadlessDriver {
public:
    HeadlessDriver(Runtime& runtime, Application& app, ShellHooks hooks);

    // Runs the commands in order. Returns kExitOk at the end, at "quit" or
    // when the game ends its main loop; kExitBadInput with "script line N: …"
    // on `errors` when a line cannot be carried out; 130 or 143 after SIGINT
    // or SIGTERM; kExitNotSaved when the state could not be saved.
    int run(const std::vector<ScriptCommand>& commands, std::ostream& errors);

private:
    // Carries out one command; the problem, if any.
    std::optional<std::string> execute(const ScriptCommand& command);
    void frames(std::int64_t count);
    bool stopRequested() const;
    void touch(TouchPhase phase, Point point);
    std::optional<std::string> tapNode(const ScriptCommand& command);
    std::optional<std::string> writeFile(const std::string& file, const std::string& contents);

    Runtime& runtime_;
    Application& app_;
    ShellHooks hooks_;
    ShellInput input_;  // the keys, buttons and wheel of the script, as the window has them
    bool quit_ = false;
};

}  // namespace engine
