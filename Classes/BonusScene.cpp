// BonusScene: until the stage's play is laid out, it ends as soon as its
// scene has finished entering, through its normal end ("ENDBONUS", pop).
#include "BonusScene.h"

#include "engine/app/Engine.h"
#include "engine/events/EventBus.h"
#include "engine/scene/Stage.h"

std::unique_ptr<engine::Scene> BonusScene::createScene() {
    auto layer = create();
    if (!layer) return nullptr;
    return engine::Scene::wrapping(std::move(layer));
}

std::unique_ptr<BonusScene> BonusScene::create() {
    auto layer = std::unique_ptr<BonusScene>(new BonusScene());
    if (!layer->init()) return nullptr;
    return layer;
}

bool BonusScene::init() { return true; }

void BonusScene::onEnterTransitionDidFinish() {
    engine::Layer::onEnterTransitionDidFinish();
    actionEnd();
}

void BonusScene::actionEnd() {
    if (ended_) return;
    ended_ = true;
    actionClose();
}

void BonusScene::actionClose() {
    engine::Engine::current().events().post("ENDBONUS");
    engine::Engine::current().stage().popScene();
}
