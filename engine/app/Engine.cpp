// The current engine is one atomic pointer: the host's callbacks may ask
// whether an engine runs from another thread.
#include "engine/app/Engine.h"

#include "engine/core/Log.h"

#include <atomic>
#include <cstdlib>

namespace engine {

namespace {
std::atomic<Engine*> currentEngine{nullptr};
}

Engine::Engine(EngineParts parts) : parts_(parts) {
    Engine* none = nullptr;
    if (!currentEngine.compare_exchange_strong(none, this)) {
        logLine("a second engine was started while one runs; replace a service through the runtime instead");
        std::abort();
    }
}

Engine::~Engine() {
    Engine* self = this;
    currentEngine.compare_exchange_strong(self, nullptr);
}

Engine& Engine::current() {
    Engine* engine = currentEngine.load();
    if (!engine) {
        logLine("no engine is running; the game's services were used before start-up");
        std::abort();
    }
    return *engine;
}

bool Engine::installed() { return currentEngine.load() != nullptr; }

}  // namespace engine
