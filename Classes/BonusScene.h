// The bonus stage: a 30-second scene pushed above the main scene in which
// every food eaten fills the bar quickly. It posts "ENDBONUS" right before it
// removes its scene.
#pragma once

#include "engine/scene/Scene.h"

#include <memory>

class BonusScene : public engine::Layer {
public:
    // A new scene holding a new stage.
    static std::unique_ptr<engine::Scene> createScene();
    // Null when the stage cannot be built.
    static std::unique_ptr<BonusScene> create();

    void onEnterTransitionDidFinish() override;
    void actionEnd();
    void actionClose();

private:
    BonusScene() = default;
    bool init();

    bool ended_ = false;
};
