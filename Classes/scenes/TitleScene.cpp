// The title scene and the first-run step of the saved state. The first-run
// step writes every key a fresh store needs, in one flush, and only when the
// first-run marker does not read true: a store that has it is used unchanged.
// A store without the marker that holds keys anyway (a marker lost or mistyped
// by hand or by another tool) keeps every key it has: the step only fills in
// the missing ones, and a store holding a form is no first run.
#include "scenes/TitleScene.h"

#include "app/Events.h"
#include "app/GameManager.h"
#include "scenes/GameScene.h"
#include "dialogs/HelpLayer.h"
#include "dialogs/NarrationLayer.h"
#include "save/SaveKeys.h"
#include "save/SaveRepair.h"
#include "app/SoundManager.h"
#include "engine/actions/Actions.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/events/EventBus.h"
#include "engine/render/FrameCache.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Stage.h"

#include <string>

namespace {

constexpr const char* kSheet = "image.plist";
constexpr const char* kTitlePicture = "background/title2.png";
constexpr const char* kStartSignFrame = "touchstart.png";
constexpr float kStartSignRise = 120;
// Once shown the sign breathes: it rests at its own size, swells a little and
// settles again, for as long as the title waits. The rest comes first, so the
// sign appears exactly as drawn.
constexpr float kSignRestSeconds = 1.0f;
constexpr float kSignBreathSeconds = 0.7f;
constexpr float kSignSwell = 1.06f;
constexpr const char* kOpeningNarration = "Opening";

// The first-run step; true when it wrote a fresh store. A store without the
// marker that holds a form anyway (the marker lost or mistyped by hand or by
// another tool) is no first run: it keeps every key it has and only the
// missing ones are filled in.
bool writeFirstRunState() {
    if (SaveKeys::firstRunDone().get()) return false;
    const bool heldProgress = SaveKeys::form().isStored();
    SaveKeys::writeFirstRun();
    SaveKeys::firstRunDone().set(true);
    SaveKeys::flush();
    return !heldProgress;
}

}  // namespace

std::unique_ptr<engine::Scene> TitleScene::createScene() {
    auto layer = create();
    if (!layer) return nullptr;
    return engine::Scene::wrapping(std::move(layer));
}

std::unique_ptr<TitleScene> TitleScene::create() {
    std::unique_ptr<TitleScene> layer(new TitleScene());
    if (!layer->init()) return nullptr;
    return layer;
}

bool TitleScene::init() {
    listen(Events::closeNarration, [this](const engine::Event&) { observerCloseNarration(); });
    listen(Events::closeHelp, [this](const engine::Event&) { observerCloseHelp(); });
    started_ = false;
    firstRun_ = false;
    initialize();

    auto title = engine::Sprite::fromFile(kTitlePicture);
    if (!title) return false;
    title->setPosition(GameManager::center());
    addChild(std::move(title));

    auto sign = engine::Sprite::fromFrameName(kStartSignFrame);
    if (!sign) return false;
    sign->setPosition(GameManager::center() + engine::Point{0, kStartSignRise});
    sign->setVisible(false);
    startSign_ = addChild(std::move(sign));

    auto narration = NarrationLayer::create();
    auto help = HelpLayer::create();
    if (!narration || !help) return false;
    narration_ = addChild(std::move(narration));
    help_ = addChild(std::move(help));
    return true;
}

void TitleScene::initialize() {
    // Before anything reads the store: every known key back in its range,
    // and a store past its first run given back the keys it may not lack.
    SaveRepair::repairStoredValues();
    SaveRepair::restoreLostFirstRunValues();
    firstRun_ = writeFirstRunState();
    SoundManager::preload();
    engine::Engine::current().frames().addSheet(kSheet);
}

void TitleScene::onEnter() {
    engine::Layer::onEnter();
    run(engine::sequence(engine::delay(kStartDelay), engine::callback([this] { onStartButton(); })));
}

void TitleScene::onExit() {
    removeTouchListenerIfAny();
    engine::Layer::onExit();
}

void TitleScene::onStartButton() {
    startSign_->setVisible(true);
    if (startSign_->runningActionCount() == 0) {
        startSign_->run(engine::repeatForever(engine::sequence(engine::delay(kSignRestSeconds),
                                                               engine::scaleTo(kSignBreathSeconds, kSignSwell),
                                                               engine::scaleTo(kSignBreathSeconds, 1.0f))));
    }
    if (touchListener_ != 0) return;
    engine::TouchHandlers handlers;
    handlers.began = [this](const engine::Touch& touch) { return onTouchBegan(touch); };
    touchListener_ = addTouchListener(std::move(handlers), engine::TouchPriority::sceneGraph());
}

bool TitleScene::onTouchBegan(const engine::Touch& touch) {
    (void)touch;
    if (firstRun_) {
        // From here on only the narration and the help move the game on.
        removeTouchListenerIfAny();
        engine::Engine::current().events().post(Events::openNarration, std::string(kOpeningNarration));
    } else if (!started_) {
        goToMainScene();
    }
    return false;
}

void TitleScene::pressStart() {
    if (touchListener_ != 0) onTouchBegan(engine::Touch{});
}

void TitleScene::observerCloseNarration() { engine::Engine::current().events().post(Events::openHelp); }

void TitleScene::observerCloseHelp() {
    if (started_) return;
    goToMainScene();
}

void TitleScene::goToMainScene() {
    started_ = true;
    auto scene = GameScene::createScene();
    if (!scene) {
        engine::logLine("the main scene could not be built; staying on the title");
        return;
    }
    engine::Engine::current().stage().replaceScene(std::move(scene), engine::Fade{kFadeSeconds});
}

void TitleScene::removeTouchListenerIfAny() {
    if (touchListener_ == 0) return;
    removeTouchListener(touchListener_);
    touchListener_ = 0;
}
