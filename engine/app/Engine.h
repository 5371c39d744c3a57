// The services one running game shares: stage, events, saved state, clock,
// random source, content lookup, textures, sprite-sheet frames, fonts and
// audio. The shell (window or headless) builds one Engine and installs it;
// game code reaches it through engine::Engine::current(). There is one at a
// time; a test that wants another clock, random source or audio asks the
// runtime to use it (Runtime::useRandom and friends) instead of stacking a
// second engine.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>

namespace engine {

class Audio;
class Clock;
class EventBus;
class FontCache;
class FrameCache;
class KeyValueStore;
class Random;
class ResourceLocator;
class Stage;
class TextureCache;

struct EngineParts {
    Stage* stage = nullptr;
    EventBus* events = nullptr;
    KeyValueStore* store = nullptr;
    Clock* clock = nullptr;
    Random* random = nullptr;
    ResourceLocator* resources = nullptr;
    TextureCache* textures = nullptr;
    FrameCache* frames = nullptr;
    FontCache* fonts = nullptr;
    Audio* audio = nullptr;
};

class Engine {
public:
    // Installs `parts` as the current engine for as long as this object
    // lives. Installing a second one while one is installed is a fault.
    explicit Engine(EngineParts parts);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static bool installed();

    // Hands `work` to the game's thread (the one that installed the engine):
    // run at once when called there, otherwise queued for the start of the
    // next frame. Other threads (the host's callbacks) never touch the game
    // themselves. False, and `work` dropped, when no engine runs or it has
    // begun to shut down: nothing reaches a stage or store that is going away.
    static bool runOnGameThread(std::function<void()> work);
    // Runs the work other threads handed over since the last call, on the
    // game's thread; the runtime calls it at the start of every frame.
    void runHandedOver();
    // Work is waiting for the next runHandedOver.
    static bool hasHandedOverWork();
    // Shutdown begins: work handed over from now on, and any still waiting,
    // is dropped. The runtime calls it before it takes anything down.
    void stopTakingWork();

    Stage& stage() const { return *parts_.stage; }
    EventBus& events() const { return *parts_.events; }
    KeyValueStore& store() const { return *parts_.store; }
    Clock& clock() const { return *parts_.clock; }
    Random& random() const { return *parts_.random; }
    ResourceLocator& resources() const { return *parts_.resources; }
    TextureCache& textures() const { return *parts_.textures; }
    FrameCache& frames() const { return *parts_.frames; }
    FontCache& fonts() const { return *parts_.fonts; }
    Audio& audio() const { return *parts_.audio; }
    // For engine code that must cope with a partly assembled engine (tests).
    Stage* stageOrNull() const { return parts_.stage; }
    EventBus* eventsOrNull() const { return parts_.events; }

    // Replaces one service for the rest of this engine's life (not owned).
    // The runtime does this for tests; nothing else should.
    void replaceClock(Clock& clock) { parts_.clock = &clock; }
    void replaceRandom(Random& random) { parts_.random = &random; }
    void replaceAudio(Audio& audio) { parts_.audio = &audio; }

private:
    EngineParts parts_;
};

}  // namespace engine
