// The help layer's listener and close path: hide, then post "CLOSEHELP" with
// no pause in between.
#include "HelpLayer.h"

#include "DialogAds.h"
#include "SoundManager.h"
#include "engine/actions/Actions.h"
#include "engine/app/Engine.h"
#include "engine/events/EventBus.h"
#include "engine/scene/Menu.h"

namespace {
constexpr const char* kOpenEvent = "OPENHELP";
constexpr const char* kCloseEvent = "CLOSEHELP";
}  // namespace

HelpLayer::HelpLayer() : DialogLayer(kCloseEvent) {}

std::unique_ptr<HelpLayer> HelpLayer::create() {
    std::unique_ptr<HelpLayer> layer(new HelpLayer());
    if (!layer->init()) return nullptr;
    return layer;
}

bool HelpLayer::init() {
    listen(kOpenEvent, [this](const engine::Event&) { observerOpenHelp(); });
    menuUpdate();
    startHidden();
    return true;
}

void HelpLayer::observerOpenHelp() {
    hideAdsUnderDialog();
    menuEnabledFalse();
    // An opening while one is under way replaces it: one close per showing.
    stopAllActions();
    run(engine::sequence(engine::show(), engine::hide(), engine::callback([this] { actionClose(); })));
}

void HelpLayer::menuCallBack(engine::Button& sender) {
    SoundManager::playButton();
    menuEnabledFalse();
    if (sender.tag() == kCloseTag) {
        run(engine::sequence(engine::hide(), engine::callback([this] { actionClose(); })));
        return;
    }
    if (sender.tag() == kLeftTag && page_ > 0) --page_;
    if (sender.tag() == kRightTag && page_ < kPageCount - 1) ++page_;
    menuUpdate();
    menuEnabledTrue();
}

void HelpLayer::menuUpdate() {}

void HelpLayer::actionMove() { menuUpdate(); }
