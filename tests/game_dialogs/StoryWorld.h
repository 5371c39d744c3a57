// A headless world for the story dialogs: the shared test world on the built
// content (a test may write its own lists over it), the sprite sheet loaded,
// a plain scene on the stage for the layer under test, and the music and
// events the dialogs play and post.
#pragma once

#include "support/GameWorld.h"
#include "app/Events.h"

#include "engine/app/Engine.h"
#include "engine/render/FrameCache.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace story_test {

using testsupport::framesOf;
using testsupport::kFramesPerSecond;

inline const std::vector<std::string>& watchedEvents() {
    static const std::vector<std::string> names{"OPENNARRATION", "CLOSENARRATION",  "OPENALBUMNARRATION",
                                                "CLOSEALBUMNARRATION", "CLOSESELECT", "CLOSEENDING"};
    return names;
}

// A list a test writes in place of the built one: its file name under
// Lists/ and the body of its root dictionary.
struct ListFile {
    std::string name;
    std::string body;
};

// The built lists, with the ones a test writes in their place.
class ContentTree : public testsupport::ContentTree {
public:
    explicit ContentTree(const std::vector<ListFile>& lists)
        : testsupport::ContentTree("pomerel-story", testsupport::BuiltLists::copied) {
        for (const ListFile& list : lists) writeList(list.name, list.body);
    }
};

inline std::string narrationEntry(const std::string& name, const std::string& bgm, const std::string& text) {
    return "<key>" + name + "</key><dict><key>Bgm</key><string>" + bgm + "</string><key>Text</key><string>" + text +
           "</string></dict>\n";
}

// Narrations with one- and two-line texts, so a whole one runs in well under
// a minute; "Other" is a name the game never uses, "Quiet" has no music.
inline ListFile shortNarrations() {
    return {"Narrations.plist", narrationEntry("Opening", "bgm_opening.mp3", "はじまり\nふたぎょうめ") +
                                    narrationEntry("10", "bgm_ending_10.mp3", "てんし") +
                                    narrationEntry("11", "bgm_ending_11.mp3", "もり") +
                                    narrationEntry("12", "bgm_ending_12.mp3", "ほし") +
                                    narrationEntry("Ending", "bgm_ending.mp3", "おしまい") +
                                    narrationEntry("Other", "bgm_ending_12.mp3", "ほか") +
                                    narrationEntry("Quiet", "", "しずか")};
}

class World : private ContentTree, public testsupport::GameWorld {
public:
    explicit World(const std::vector<ListFile>& lists = {})
        : ContentTree(lists),
          GameWorld(ContentTree::root(), watchedEvents(), std::make_unique<testsupport::RecordingHost>(),
                    testsupport::WorldAudio::recorded) {
        engine::Engine::current().frames().addSheet("image.plist");
        auto scene = std::make_unique<engine::Scene>();
        scene_ = scene.get();
        stage().runWithScene(std::move(scene));
        step();
    }

    // Adds `layer` to the running scene; null stays null (a failed create).
    template <class T>
    T* add(std::unique_ptr<T> layer) {
        if (!layer) return nullptr;
        return scene_->addChild(std::move(layer));
    }

    testsupport::RecordingAudio& audio() { return recordedAudio(); }
    std::string music() { return recordedAudio().currentMusic(); }
    template <class Payload, class... Value>
    void post(const engine::EventName<Payload>& name, Value&&... value) {
        engine::Engine::current().events().post(name, std::forward<Value>(value)...);
    }

private:
    engine::Scene* scene_ = nullptr;
};

}  // namespace story_test
