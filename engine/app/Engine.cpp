// The current engine is one atomic pointer. Work from other threads waits in
// one queue under one lock, which also guards whether the engine still takes
// work: a host thread either queues before shutdown begins (and the work is
// run or dropped on the game's thread) or finds the door shut. It never
// reaches the engine itself.
#include "engine/app/Engine.h"

#include "engine/core/Log.h"

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace engine {

namespace {

std::atomic<Engine*> currentEngine{nullptr};

struct HandOver {
    std::mutex mutex;
    bool taking = false;
    std::thread::id gameThread;
    std::vector<std::function<void()>> waiting;
};

HandOver& handOver() {
    static HandOver queue;
    return queue;
}

}  // namespace

Engine::Engine(EngineParts parts) : parts_(parts) {
    Engine* none = nullptr;
    if (!currentEngine.compare_exchange_strong(none, this)) {
        logLine("a second engine was started while one runs; replace a service through the runtime instead");
        std::abort();
    }
    HandOver& queue = handOver();
    std::lock_guard lock(queue.mutex);
    queue.taking = true;
    queue.gameThread = std::this_thread::get_id();
    queue.waiting.clear();
}

Engine::~Engine() {
    stopTakingWork();
    Engine* self = this;
    currentEngine.compare_exchange_strong(self, nullptr);
}

bool Engine::runOnGameThread(std::function<void()> work) {
    HandOver& queue = handOver();
    std::unique_lock lock(queue.mutex);
    if (!queue.taking || !currentEngine.load()) return false;
    if (std::this_thread::get_id() != queue.gameThread) {
        queue.waiting.push_back(std::move(work));
        return true;
    }
    // On the game's thread the engine cannot go while the work runs: only
    // this thread takes it down.
    lock.unlock();
    work();
    return true;
}

void Engine::runHandedOver() {
    std::vector<std::function<void()>> work;
    {
        HandOver& queue = handOver();
        std::lock_guard lock(queue.mutex);
        if (!queue.taking) return;
        work.swap(queue.waiting);
    }
    for (const std::function<void()>& task : work) task();
}

bool Engine::hasHandedOverWork() {
    HandOver& queue = handOver();
    std::lock_guard lock(queue.mutex);
    return queue.taking && !queue.waiting.empty();
}

void Engine::stopTakingWork() {
    std::vector<std::function<void()>> dropped;
    HandOver& queue = handOver();
    std::lock_guard lock(queue.mutex);
    queue.taking = false;
    dropped.swap(queue.waiting);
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
