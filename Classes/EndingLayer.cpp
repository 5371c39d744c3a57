// The ending: records it, resets the saved state for a new play-through,
// blacks out the screen under the narrations and posts "CLOSEENDING".
#include "EndingLayer.h"

#include "DialogAds.h"

#include "engine/actions/Actions.h"
#include "engine/app/Engine.h"
#include "engine/events/EventBus.h"
#include "engine/storage/KeyValueStore.h"

#include <string>

namespace {
constexpr int kLastForm = 12;
constexpr int kFoodCount = 6;
// How long the screen stays black after each narration.
constexpr float kBlackAfterNarration = 5.0f;
}  // namespace

EndingLayer::EndingLayer() : engine::ColorLayer(engine::Color4{0, 0, 0, 255}) {}

std::unique_ptr<EndingLayer> EndingLayer::create() {
    auto layer = std::unique_ptr<EndingLayer>(new EndingLayer());
    if (!layer->init()) return nullptr;
    return layer;
}

bool EndingLayer::init() {
    setVisible(false);
    listen("CLOSENARRATION", [this](const engine::Event&) { observerCloseNarration(); });
    return true;
}

void EndingLayer::open(bool grandEnding) {
    hideAdsUnderDialog();

    engine::KeyValueStore& store = engine::Engine::current().store();
    const int finalForm = static_cast<int>(store.getInt("O7ES"));
    std::string narration = "Ending";
    if (!grandEnding) {
        narration = std::to_string(finalForm);
        store.setBool("OTYR_" + std::to_string(finalForm), true);
        store.setBool("OEASR_" + std::to_string(finalForm), true);
        store.setInt("O7ES", 1);
        for (int form = 1; form <= kLastForm; ++form) store.setBool("OR12_" + std::to_string(form), false);
        store.setFloat("OUIK", 0.0f);
        store.setBool("OXXX", true);
        for (int i = 0; i < kFoodCount; ++i) store.setInt("R8YU_" + std::to_string(i), 0);
        store.flush();
    }
    grandEnding_ = grandEnding;
    playing_ = true;
    setVisible(true);
    engine::Engine::current().events().post("OPENNARRATION", narration);
}

void EndingLayer::observerCloseNarration() {
    // Only the narrations this layer started end an ending.
    if (!playing_) return;
    run(engine::sequence(engine::delay(kBlackAfterNarration), engine::callback([this] { actionEnd(); })));
}

void EndingLayer::actionEnd() {
    if (!grandEnding_) {
        engine::KeyValueStore& store = engine::Engine::current().store();
        int reached = 0;
        for (int form = 1; form <= kLastForm; ++form)
            if (store.getBool("OTYR_" + std::to_string(form))) ++reached;
        if (reached == kLastForm) {
            open(true);
            return;
        }
    }
    grandEnding_ = false;
    playing_ = false;
    run(engine::sequence(engine::hide(), engine::callback([this] { actionClose(); })));
}

void EndingLayer::actionClose() { engine::Engine::current().events().post("CLOSEENDING"); }
