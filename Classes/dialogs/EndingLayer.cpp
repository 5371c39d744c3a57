// The ending: records it, resets the saved state for a new play-through in
// one flush, blacks out the screen under the narrations and posts
// "CLOSEENDING".
#include "dialogs/EndingLayer.h"

#include "app/Events.h"
#include "dialogs/parts/DialogAds.h"
#include "app/GameManager.h"
#include "dialogs/NarrationLayer.h"
#include "save/SaveKeys.h"

#include "engine/actions/Actions.h"
#include "engine/app/Engine.h"
#include "engine/events/EventBus.h"

#include <string>

EndingLayer::EndingLayer() : engine::ColorLayer(engine::Color4{0, 0, 0, 255}) {}

std::unique_ptr<EndingLayer> EndingLayer::create() {
    auto layer = std::unique_ptr<EndingLayer>(new EndingLayer());
    if (!layer->init()) return nullptr;
    return layer;
}

bool EndingLayer::init() {
    setVisible(false);
    listen(Events::closeNarration, [this](const engine::Event&) { observerCloseNarration(); });
    return true;
}

std::vector<engine::StoredEntry> EndingLayer::endingWrites(int finalForm) {
    std::vector<engine::StoredEntry> writes;
    writes.push_back(SaveKeys::formReached(finalForm).with(true));
    writes.push_back(SaveKeys::endingSeen(finalForm).with(true));
    writes.push_back(SaveKeys::form().with(1));
    for (int form = 1; form <= GameManager::kFormCount; ++form) writes.push_back(SaveKeys::storyShown(form).with(false));
    writes.push_back(SaveKeys::experience().with(0.0f));
    writes.push_back(SaveKeys::endingReached().with(true));
    for (int food = 0; food < SaveKeys::kFoodSlots; ++food) writes.push_back(SaveKeys::foodReturn(food).with(0));
    return writes;
}

void EndingLayer::open(bool grandEnding) {
    hideAdsUnderDialog();

    const int finalForm = SaveKeys::form().get();
    std::string narration = NarrationLayer::kGrandEnding;
    if (!grandEnding) {
        narration = std::to_string(finalForm);
        for (const engine::StoredEntry& write : endingWrites(finalForm)) SaveKeys::write(write);
        SaveKeys::flush();
    }
    grandEnding_ = grandEnding;
    playing_ = true;
    setVisible(true);
    engine::Engine::current().events().post(Events::openNarration, narration);
}

void EndingLayer::observerCloseNarration() {
    // Only the narrations this layer started end an ending.
    if (!playing_) return;
    run(engine::sequence(engine::delay(kBlackAfterNarration), engine::callback([this] { actionEnd(); })));
}

void EndingLayer::actionEnd() {
    if (!grandEnding_) {
        int reached = 0;
        for (int form = 1; form <= GameManager::kFormCount; ++form)
            if (SaveKeys::formReached(form).get()) ++reached;
        if (reached == GameManager::kFormCount) {
            open(true);
            return;
        }
    }
    grandEnding_ = false;
    playing_ = false;
    run(engine::sequence(engine::hide(), engine::callback([this] { actionClose(); })));
}

void EndingLayer::actionClose() { engine::Engine::current().events().post(Events::closeEnding); }
