// What the player does on the main scene: a touch on a food feeds the
// creature; the bottom row spends a big-experience charge, opens the menu or,
// while offered, the share dialog. Both can be locked while something runs.
#include "scenes/GameScene.h"

#include "creature/CharacterLayer.h"
#include "creature/FeedFood.h"
#include "app/GameManager.h"
#include "dialogs/MenuLayer.h"
#include "dialogs/ShareLayer.h"
#include "app/SoundManager.h"
#include "platform/GameLauncher.h"
#include "platform/LocalNotification.h"

#include "engine/actions/Actions.h"
#include "engine/app/Engine.h"
#include "engine/scene/Menu.h"

#include <string>

namespace {
constexpr float kInterstitialDelay = 2.0f;
}  // namespace

float GameScene::foodGain() const { return formEntry()["Small"].asFloat() * awakening_.gainFactor(); }

bool GameScene::onTouchBegan(const engine::Touch& touch) {
    if (isEvolution()) return false;
    feedFirstFoodAt(touch.location, *foodContainer_, kFoodTag, kFoodCount, *character_, [this] { return foodGain(); });
    return false;
}

bool GameScene::feedFromKey(FoodLayer& food) {
    // As a touch on it: only while the commands take touches and the bar is not full.
    if (!touchListener_ || isEvolution()) return false;
    return feedFood(food, *character_, [this] { return foodGain(); });
}

void GameScene::menuCallBack(engine::Button& sender) {
    SoundManager::playButton();
    switch (sender.tag()) {
        case kExpBigTag:
            if (chargeReady_) spendCharge();
            break;
        case kMenuTag:
            busy_ = true;
            openedFromMenu_ = true;
            menuEnabledFalse();
            dialog<MenuLayer>()->open();
            break;
        case kShareTag:
            busy_ = true;
            menuEnabledFalse();
            dialog<ShareLayer>()->open();
            break;
        default:
            break;
    }
}

void GameScene::spendCharge() {
    const engine::UnixTime now = GameManager::now();
    menuEnabledFalse();

    const Charges::Spending spending = Charges::spend(now);
    // The clock may have moved on since the frame that showed a charge ready.
    if (!spending.spent) {
        menuEnabledTrue();
        return;
    }

    LocalNotification::cancel(kChargeNotificationSlot);
    const engine::Value words = GameManager::loadList(GameManager::kWordListFormat);
    LocalNotification::show(words["Push1"].asString(), static_cast<int>((spending.recovery - now).count()),
                            kChargeNotificationSlot);

    const float gain = formEntry()["Big"].asFloat() * awakening_.gainFactor();
    character_->exp(static_cast<int>(gain));

    if (!spending.otherReady)
        run(engine::sequence(engine::delay(kInterstitialDelay), engine::callback([this] { showAdInter(); })));
}

void GameScene::menuEnabled(bool on) {
    for (engine::Menu* menu : {expBigMenu_, mainMenu_, shareMenu_})
        if (menu) menu->setEnabled(on);
    if (touchListener_) {
        removeTouchListener(*touchListener_);
        touchListener_.reset();
    }
    if (on) {
        engine::TouchHandlers handlers;
        handlers.began = [this](const engine::Touch& touch) { return onTouchBegan(touch); };
        touchListener_ = addTouchListener(std::move(handlers), engine::TouchPriority::sceneGraph());
    }
}

void GameScene::showAdInter() { GameLauncher::adInter(); }
