// The current engine is a plain pointer stack: installing a second engine
// (a test inside a running one) hides the first until it goes away.
#include "engine/app/Engine.h"

#include "engine/core/Log.h"

#include <cstdlib>

namespace engine {

namespace {
Engine* currentEngine = nullptr;
}

Engine::Engine(EngineParts parts) : parts_(parts), previous_(currentEngine) {
    currentEngine = this;
}

Engine::~Engine() {
    if (currentEngine == this) {
        currentEngine = previous_;
        return;
    }
    // Torn down out of order: unlink it so no engine above falls back to it.
    for (Engine* e = currentEngine; e; e = e->previous_) {
        if (e->previous_ == this) {
            e->previous_ = previous_;
            break;
        }
    }
}

Engine& Engine::current() {
    if (!currentEngine) {
        logLine("no engine is running; the game's services were used before start-up");
        std::abort();
    }
    return *currentEngine;
}

bool Engine::installed() { return currentEngine != nullptr; }

}  // namespace engine
