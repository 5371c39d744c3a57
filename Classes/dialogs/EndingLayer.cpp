// The ending: records it (Progress::recordEnding resets the saved state for
// a new play-through in one flush), blacks out the screen under the
// narrations and posts "CLOSEENDING".
#include "dialogs/EndingLayer.h"

#include "app/Events.h"
#include "dialogs/parts/DialogAds.h"
#include "dialogs/NarrationLayer.h"
#include "play/Progress.h"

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

void EndingLayer::open(bool grandEnding) {
    hideAdsUnderDialog();

    const int finalForm = Progress::form();
    std::string narration = NarrationLayer::kGrandEnding;
    if (!grandEnding) {
        narration = std::to_string(finalForm);
        Progress::recordEnding(finalForm);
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
    if (!grandEnding_ && Progress::allFormsReached()) {
        open(true);
        return;
    }
    grandEnding_ = false;
    playing_ = false;
    run(engine::sequence(engine::hide(), engine::callback([this] { actionClose(); })));
}

void EndingLayer::actionClose() { engine::Engine::current().events().post(Events::closeEnding); }
