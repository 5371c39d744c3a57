// The first scene: it performs the first-run step of the saved state, loads
// the one sprite sheet, shows the title picture and, three seconds after it
// appears, the start sign. A touch then leads to the main scene; on the very
// first run it plays the opening narration and the help pages first.
//
//   stage.runWithScene(TitleScene::createScene());
#pragma once

#include "engine/input/Touch.h"
#include "engine/scene/Scene.h"

#include <memory>

namespace engine {
class Sprite;
}

class HelpLayer;
class NarrationLayer;

class TitleScene : public engine::Layer {
public:
    // How long the title shows before it answers touches.
    static constexpr float kStartDelay = 3.0f;
    // The fade into the main scene.
    static constexpr float kFadeSeconds = 1.0f;

    // A new scene whose only child is a new TitleScene; null when it cannot be built.
    static std::unique_ptr<engine::Scene> createScene();
    static std::unique_ptr<TitleScene> create();

    // The first-run step of the saved state, then the start-up loading of
    // shared resources (sounds, the sprite sheet).
    void initialize();

    void onEnter() override;
    void onExit() override;
    // Shows the start sign and starts listening for touches.
    void onStartButton();
    // Enter (Space, a controller's A): the same as a touch, once the start
    // sign shows.
    void pressStart();
    void observerCloseNarration();
    void observerCloseHelp();

    // Inspection.
    bool isFirstRun() const { return firstRun_; }
    bool isStarted() const { return started_; }
    bool isListeningForTouches() const { return touchListener_ != 0; }
    engine::Sprite* startSign() const { return startSign_; }
    NarrationLayer* narration() const { return narration_; }
    HelpLayer* help() const { return help_; }

private:
    TitleScene() = default;
    bool init();
    bool onTouchBegan(const engine::Touch& touch);
    void removeTouchListenerIfAny();
    void goToMainScene();

    bool firstRun_ = false;
    bool started_ = false;
    NarrationLayer* narration_ = nullptr;
    HelpLayer* help_ = nullptr;
    engine::TouchListenerId touchListener_ = 0;
    engine::Sprite* startSign_ = nullptr;
};
