// The full-screen background picture of the main scene and the bonus stage;
// its picture changes with the form.
//
//   BackgroundLayer* background = scene->addChild(BackgroundLayer::create());
//   background->changeBackground("bg_03.png");  // "background/bg_03.png"
#pragma once

#include "engine/scene/Scene.h"

#include <memory>
#include <string>

namespace engine {
class Sprite;
}

class BackgroundLayer : public engine::Layer {
public:
    // The layer showing "background/bg_01.png" at the screen centre.
    static std::unique_ptr<BackgroundLayer> create();

    // Shows "background/" + name whole, at the same position, whatever its size.
    void changeBackground(std::string name);

    engine::Sprite* sprite() const { return sprite_; }

private:
    BackgroundLayer() = default;
    bool init();

    engine::Sprite* sprite_ = nullptr;
};
