// A headless game world for the creature, food and dialog tests: the shared
// test world with the game's audio recorded, one running scene to put layers
// on, and the events the creature, food and dialogs post or hear.
#pragma once

#include "support/GameWorld.h"

#include "engine/scene/Scene.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace creature_test {

using testsupport::framesOf;
using testsupport::kClockStart;
using testsupport::kFramesPerSecond;
using testsupport::RecordingAudio;
using testsupport::RecordingHost;
using testsupport::ScriptedRandom;
using testsupport::SeenEvent;

// The events the creature, food and dialogs post or hear.
inline const std::vector<std::string>& watchedEvents() {
    static const std::vector<std::string> names{
        "ENDPREY",      "ENDBONUSPREY", "ENDEXPBIG",     "ENDEVOLUTION", "CLOSESTORY",
        "CLOSEEVOLUTION", "OPENREVIEW", "OPENBOOK",      "CLOSEREVIEW",  "CLOSEBOOK"};
    return names;
}

// A content tree for one test: the built pictures, sounds and font of
// POMEREL_RESOURCES, with lists written by the test in place of the built
// ones (any list not written is the built one).
class ContentTree : public testsupport::ContentTree {
public:
    ContentTree() : testsupport::ContentTree("pomerel-creature", testsupport::BuiltLists::copied) {}
};

// A running headless engine with one empty scene on the stage.
class World : public testsupport::GameWorld {
public:
    explicit World(const std::filesystem::path& resources = POMEREL_RESOURCES)
        : GameWorld(resources, watchedEvents(), std::make_unique<RecordingHost>(),
                    testsupport::WorldAudio::recorded) {
        auto scene = std::make_unique<engine::Scene>();
        scene_ = scene.get();
        stage().runWithScene(std::move(scene));
        runtime().stepFrame();  // the scene is now running
        clearEvents();
        audio().effects.clear();
        resetFrames();
    }

    engine::Scene& scene() { return *scene_; }
    // Puts `scene` on the stage in place of the current one and runs the
    // frame in which it enters; its first layer is returned as T.
    template <class T>
    T* enter(std::unique_ptr<engine::Scene> scene) {
        scene_ = scene.get();
        stage().replaceScene(std::move(scene));
        step();
        for (engine::Node* child : scene_->children())
            if (auto* layer = dynamic_cast<T*>(child)) return layer;
        return nullptr;
    }
    // The effects played since the world was built, by the frame() they fell in.
    RecordingAudio& audio() { return recordedAudio(); }

private:
    engine::Scene* scene_ = nullptr;
};

}  // namespace creature_test
