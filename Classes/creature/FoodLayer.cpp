// One food: drifting, the eat test, going away and coming back on the wall
// clock (FoodReturns keeps when). Its image follows the form by itself.
#include "creature/FoodLayer.h"

#include "app/GameManager.h"
#include "play/FoodReturns.h"
#include "play/Progress.h"
#include "play/WanderStep.h"

#include "engine/actions/Actions.h"
#include "engine/app/Engine.h"
#include "engine/core/Random.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// An idle food starts a new drift on one frame in this many.
constexpr std::uint32_t kMainDriftChance = 2;
constexpr std::uint32_t kBonusDriftChance = 300;

constexpr float kDriftSeconds = 2.0f;
constexpr float kDriftFrameSeconds = 0.3f;
constexpr int kDriftLoops = 4;

std::uint32_t nextRandom() { return engine::Engine::current().random().next(); }

}  // namespace

std::unique_ptr<FoodLayer> FoodLayer::create() {
    std::unique_ptr<FoodLayer> layer(new FoodLayer());
    if (!layer->init()) return nullptr;
    return layer;
}

bool FoodLayer::init() {
    sprite_ = addChild(std::make_unique<engine::Sprite>());
    return sprite_ != nullptr;
}

void FoodLayer::active(int index, bool bonus) {
    index_ = index;
    bonus_ = bonus;
    startUpdate();
}

void FoodLayer::update(float dt) {
    (void)dt;
    const bool present = FoodReturns::isPresent(index_, bonus_, GameManager::now());
    // A returning food comes back at a new place.
    if (present && !sprite_->isVisible()) sprite_->setPosition(GameManager::randomPoint());
    sprite_->setVisible(present);

    const int form = Progress::form();
    if (form != formNumber_) {
        formNumber_ = form;
        moving_ = false;
        beingEaten_ = false;
        changeFood();
    }
    // A food that is away keeps drifting, so it returns somewhere new.
    if (!moving_ && !beingEaten_) moveFood();
}

std::string FoodLayer::getFoodName(bool alternate) const {
    const char* suffix = alternate ? "_2" : "";
    char name[64];
    if (bonus_) {
        std::snprintf(name, sizeof name, "%sitem_bonus%s.png", "item/", suffix);
    } else {
        std::snprintf(name, sizeof name, "%sitem_%s%d%s.png", "item/", formNumber_ < 10 ? "0" : "", formNumber_,
                      suffix);
    }
    return name;
}

void FoodLayer::changeFood() {
    sprite_->stopAllActions();
    sprite_->setFrame(engine::Engine::current().textures().frameOfFile(getFoodName(false)));
    sprite_->setPosition(GameManager::randomPoint());
    sprite_->setFlippedX(sprite_->position().x < GameManager::center().x);
}

void FoodLayer::moveFood() {
    if (nextRandom() % (bonus_ ? kBonusDriftChance : kMainDriftChance) != 0) return;
    moving_ = true;

    const engine::Point target = nextWanderStep(*sprite_);

    auto& textures = engine::Engine::current().textures();
    std::vector<engine::SpriteFrame> frames{textures.frameOfFile(getFoodName(true)),
                                            textures.frameOfFile(getFoodName(false))};
    sprite_->run(engine::sequence(
        engine::parallel(engine::moveTo(kDriftSeconds, target),
                         engine::frameAnimation(std::move(frames), kDriftFrameSeconds, kDriftLoops)),
        engine::callback([this] { actionMove(); })));
}

void FoodLayer::actionMove() { moving_ = false; }

bool FoodLayer::isPrey(engine::Point p) const {
    return sprite_->isVisible() && sprite_->boundingBox().contains(fromScene(p));
}

void FoodLayer::prey(float delay) {
    moving_ = false;
    beingEaten_ = true;
    sprite_->stopAllActions();
    // On the layer, not the sprite: a form change stops the sprite's actions
    // but the food still goes away.
    run(engine::sequence(engine::delay(delay), engine::callback([this] { actionPrey(); })));
}

void FoodLayer::actionPrey() {
    FoodReturns::eaten(index_, bonus_, GameManager::now());
    beingEaten_ = false;
    moving_ = false;
}

engine::Point FoodLayer::getLowerPoint() const {
    const engine::Point p = sprite_->position();
    return {p.x, p.y - sprite_->contentSize().height / 2};
}
