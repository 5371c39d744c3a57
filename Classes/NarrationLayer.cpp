// The narration layer's listeners and close path. A narration posts exactly
// the closing event that matches the event that opened it.
#include "NarrationLayer.h"

#include "DialogAds.h"
#include "SoundManager.h"
#include "engine/app/Engine.h"
#include "engine/events/EventBus.h"
#include "engine/scene/Menu.h"

namespace {
constexpr const char* kOpenEvent = "OPENNARRATION";
constexpr const char* kOpenAlbumEvent = "OPENALBUMNARRATION";
constexpr const char* kCloseEvent = "CLOSENARRATION";
constexpr const char* kCloseAlbumEvent = "CLOSEALBUMNARRATION";
}  // namespace

NarrationLayer::NarrationLayer() : engine::ColorLayer(kColor) {}

std::unique_ptr<NarrationLayer> NarrationLayer::create() {
    std::unique_ptr<NarrationLayer> layer(new NarrationLayer());
    if (!layer->init()) return nullptr;
    return layer;
}

bool NarrationLayer::init() {
    setVisible(false);
    // The two events differ only in the album flag they pass on, which decides the closing event.
    listen(kOpenEvent, [this](const engine::Event& event) { observerOpenNarration(event); });
    listen(kOpenAlbumEvent, [this](const engine::Event& event) { observerOpenAlbumNarration(event); });
    return true;
}

void NarrationLayer::observerOpenNarration(const engine::Event& event) { observerOpenNarrationMain(event, false); }

void NarrationLayer::observerOpenAlbumNarration(const engine::Event& event) {
    observerOpenNarrationMain(event, true);
}

// The payload is not read, so every narration name takes the same path.
void NarrationLayer::observerOpenNarrationMain(const engine::Event& event, bool album) {
    (void)event;
    // Stored before actionClose() runs, since that picks the closing event from it.
    album_ = album;
    hideAdsUnderDialog();
    setVisible(true);
    actionClose();
}

void NarrationLayer::menuCallBack(engine::Button& sender) {
    SoundManager::playButton();
    // Any other tag only plays the button sound.
    if (sender.tag() == kSkipTag) actionClose();
}

void NarrationLayer::actionEnding2() { actionClose(); }

// Ends the narration from the open handler, the skip button or actionEnding2(). There is no guard
// against repeats: each call posts one closing event. Pending actions are stopped first so that
// none of them can close it again, and the layer is hidden before the post so that listeners find
// it already gone.
void NarrationLayer::actionClose() {
    stopAllActions();
    setVisible(false);
    SoundManager::stopMusic();
    engine::Engine::current().events().post(album_ ? kCloseAlbumEvent : kCloseEvent);
}
