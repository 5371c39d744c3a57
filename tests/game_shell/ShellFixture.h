// A running headless engine for the shell's tests: in-memory store, silent
// audio, a virtual clock fixed at a known second, and a desktop host that
// records calls without printing or starting anything.
#pragma once

#include "engine/app/Engine.h"
#include "engine/audio/SilentAudio.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/Runtime.h"
#include "engine/scene/Stage.h"
#include "engine/storage/KeyValueStore.h"
#include "platform/DesktopHost.h"
#include "platform/Host.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace shelltest {

// 2026-12-23 00:45:56 UTC, 09:45:56 in UTC+9.
inline constexpr engine::UnixTime kClockStart = 1797986756;

// Hands out the given numbers in order, then starts over.
class ScriptedRandom final : public engine::Random {
public:
    // Needs at least one value, because next() takes the remainder by the list's length.
    explicit ScriptedRandom(std::vector<std::uint32_t> values) : values_(std::move(values)) {}
    // The index keeps growing and only its remainder picks the value: with 5 and 7 the draws are
    // 5, 7, 5, and draws() then says 3.
    std::uint32_t next() override { return values_[index_++ % values_.size()]; }
    std::size_t draws() const { return index_; }

private:
    std::vector<std::uint32_t> values_;
    std::size_t index_ = 0;
};

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        host_.setHeadless(true);
        host_.setEcho(false);
        // Answers true, as if the program had started, so the host carries on as it would after a
        // real launch.
        host_.setSpawner([this](const std::vector<std::string>& argv) {
            spawned_.push_back(argv);
            return true;
        });
        // Installed before the runtime is made, so a host call during creation already lands in
        // host_.
        platform::Host::set(&host_);
        runtime_ = makeRuntime(std::nullopt);
        ASSERT_NE(runtime_, nullptr);
    }

    void TearDown() override {
        // The runtime goes while host_ is still current. The global pointer is cleared next,
        // because host_ dies with the fixture.
        runtime_.reset();
        platform::Host::set(nullptr);
    }

    // Without a data folder nothing is kept on disk; a test that passes one can make a second
    // runtime on the same folder. A failure is recorded with its error text and null is returned,
    // for the caller to check.
    static std::unique_ptr<engine::Runtime> makeRuntime(std::optional<std::filesystem::path> dataDir) {
        engine::RuntimeOptions options;
        options.headless = true;
        options.resources = POMEREL_RESOURCES;
        options.dataDir = std::move(dataDir);
        options.clockStart = kClockStart;
        std::string error;
        auto runtime = engine::Runtime::create(options, &error);
        EXPECT_NE(runtime, nullptr) << error;
        return runtime;
    }

    // These look through runtime_ at each call, so they follow a test that replaces it; a
    // reference kept from before the change would dangle.
    engine::Runtime& runtime() { return *runtime_; }
    engine::KeyValueStore& store() { return runtime_->store(); }
    engine::Stage& stage() { return runtime_->stage(); }
    engine::VirtualClock& clock() { return *runtime_->virtualClock(); }
    // A reference cast throws std::bad_cast when the audio is of another type, and does not give a
    // null.
    engine::SilentAudio& audio() { return dynamic_cast<engine::SilentAudio&>(runtime_->audio()); }

    void stepSeconds(float seconds) {
        // Adding a half rounds to the nearest frame: 0.05 s gives 3.5, cut to 3. Without it a
        // product just under a whole number would lose a frame.
        const int frames = static_cast<int>(seconds * 60 + 0.5f);
        for (int i = 0; i < frames; ++i) runtime_->stepFrame();
    }
    void tap(engine::Point at) {
        // Both phases arrive without a frame in between, so the touch is complete before anything
        // on the stage moves.
        stage().dispatchTouch(engine::TouchPhase::began, at);
        stage().dispatchTouch(engine::TouchPhase::ended, at);
    }

    // The host calls whose name is `name`, in order.
    std::vector<platform::HostCall> callsNamed(const std::string& name) const {
        // Holds copies, so the result stays usable after the host's calls are cleared.
        std::vector<platform::HostCall> found;
        for (const auto& call : host_.calls()) {
            if (call.name == name) found.push_back(call);
        }
        return found;
    }

    platform::DesktopHost host_;
    std::vector<std::vector<std::string>> spawned_;
    std::unique_ptr<engine::Runtime> runtime_;
};

// Installs the runtime's engine with another random source for its lifetime.
class EngineWithRandom {
public:
    // Borrows everything: the base engine and the random source must both outlive this object.
    EngineWithRandom(engine::Engine& base, engine::Random& random) : engine_(partsOf(base, random)) {}

private:
    static engine::EngineParts partsOf(engine::Engine& base, engine::Random& random) {
        engine::EngineParts parts;
        parts.stage = &base.stage();
        parts.events = &base.events();
        parts.store = &base.store();
        parts.clock = &base.clock();
        // The one part not taken from the base engine. The stage, store, bus and the others are
        // shared, so a change made through either engine shows in both.
        parts.random = &random;
        parts.resources = &base.resources();
        parts.textures = &base.textures();
        parts.frames = &base.frames();
        parts.fonts = &base.fonts();
        parts.audio = &base.audio();
        return parts;
    }
    engine::Engine engine_;
};

}  // namespace shelltest
