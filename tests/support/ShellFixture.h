// A running headless engine for the shell's tests: in-memory store, silent
// audio, a virtual clock fixed at a known second, and a desktop host that
// records calls without printing or starting anything.
#pragma once

#include "engine/app/Engine.h"
#include "engine/audio/SilentAudio.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/scene/Stage.h"
#include "engine/storage/KeyValueStore.h"
#include "shell/GameApp.h"
#include "desktop/RecordingHost.h"
#include "platform/Host.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace shelltest {

// 2026-12-23 00:45:56 UTC, 09:45:56 in UTC+9.
inline constexpr engine::UnixTime kClockStart{1797986756};

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        host_.setEcho(false);
        platform::Host::set(&host_);
        runtime_ = makeRuntime(std::nullopt);
        ASSERT_NE(runtime_, nullptr);
    }

    void TearDown() override {
        runtime_.reset();
        platform::Host::set(nullptr);
    }

    static std::unique_ptr<engine::Runtime> makeRuntime(std::optional<std::filesystem::path> dataDir) {
        engine::RuntimeOptions options;
        options.app = GameApp::settings();
        options.headless = true;
        options.resources = POMEREL_RESOURCES;
        options.dataDir = std::move(dataDir);
        options.clockStart = kClockStart;
        std::string error;
        auto runtime = engine::Runtime::create(options, &error);
        EXPECT_NE(runtime, nullptr) << error;
        return runtime;
    }

    engine::Runtime& runtime() { return *runtime_; }
    engine::KeyValueStore& store() { return runtime_->store(); }
    engine::Stage& stage() { return runtime_->stage(); }
    engine::VirtualClock& clock() { return *runtime_->virtualClock(); }
    engine::SilentAudio& audio() { return dynamic_cast<engine::SilentAudio&>(runtime_->audio()); }

    void stepSeconds(float seconds) {
        const int frames = static_cast<int>(seconds * 60 + 0.5f);
        for (int i = 0; i < frames; ++i) runtime_->stepFrame();
    }
    void tap(engine::Point at) {
        stage().dispatchTouch(engine::TouchPhase::began, at);
        stage().dispatchTouch(engine::TouchPhase::ended, at);
    }
    // Taps the middle of `node` as it lies on the screen.
    void tapCentreOf(const engine::Node& node) {
        const engine::Size size = node.contentSize();
        tap(node.toScene({size.width / 2, size.height / 2}));
    }

    // The host calls whose name is `name`, in order.
    std::vector<platform::HostCall> callsNamed(const std::string& name) const {
        std::vector<platform::HostCall> found;
        for (const auto& call : host_.calls()) {
            if (call.name == name) found.push_back(call);
        }
        return found;
    }

    desktop::RecordingHost host_;
    std::unique_ptr<engine::Runtime> runtime_;
};


}  // namespace shelltest
