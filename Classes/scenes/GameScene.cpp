// The main scene's creation: its fields, its 21 event listeners, and its
// children with their pictures, positions, z-orders and tags, every dialog
// built hidden.
#include "scenes/GameScene.h"

#include "app/Events.h"
#include "scenes/BackgroundLayer.h"
#include "creature/CharacterLayer.h"
#include "creature/FoodLayer.h"
#include "app/GameManager.h"
#include "platform/Host.h"
#include "scenes/NativeAdCard.h"
#include "save/SaveKeys.h"

#include "engine/actions/Actions.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/events/EventBus.h"
#include "engine/render/FrameCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Sprite.h"

#include <cstdio>
#include <limits>
#include <string>
#include <utility>
#include <variant>

namespace {

// z-orders of the main scene's children.
constexpr int kBackgroundZ = 0;
constexpr int kFoodZ = 1;
constexpr int kCharacterZ = 2;
constexpr int kExpZ = 3;
constexpr int kAdFrameZ = 4;
constexpr int kButtonZ = 5;
constexpr int kFlashZ = 6;
constexpr int kShareZ = 7;
constexpr int kDialogZ = 8;

constexpr engine::Color3 kPressedTint{120, 120, 120};
// The two numbers of the screen are written in the warm brown the pictures
// outline with, on plates of their own, so they read as part of the game.
constexpr engine::Color3 kNumberInk{90, 58, 42};

// The bottom row and the experience display, in design units.
constexpr float kBottomRowY = 200;
constexpr float kExpBigX = 80;
constexpr float kMenuX = 320;
constexpr float kAdFrameX = 510;
constexpr float kRecoveryBelowButton = 70;
constexpr float kRecoveryPlateShift = 6;
constexpr float kBarFromTop = 90;
constexpr float kExpTextFromTop = 150 - 8;
constexpr float kShareFromTop = 250;
constexpr float kTensDigitX = 60 + 30;
constexpr float kUnitsDigitX = 105 + 30;
constexpr float kDigitAboveShare = 14 + 8;

}  // namespace

std::unique_ptr<engine::Scene> GameScene::createScene() {
    auto layer = create();
    if (!layer) return nullptr;
    return engine::Scene::wrapping(std::move(layer));
}

std::unique_ptr<GameScene> GameScene::create() {
    auto layer = std::unique_ptr<GameScene>(new GameScene());
    if (!layer->init()) return nullptr;
    return layer;
}

// The listeners, schedules and touch listener end with the node itself.
GameScene::~GameScene() = default;

bool GameScene::init() {
    registerListeners();

    form_ = SaveKeys::form().get();
    adCounter_ = 0;
    awakeningTimer_ = 0;
    shareDeadline_ = GameManager::now() + kShareClosedSeconds;
    awakening_ = false;
    shareOpen_ = false;
    chargeReady_ = false;
    openedFromMenu_ = false;
    busy_ = false;
    interstitialPending_ = true;

    const int created = SaveKeys::mainSceneCount().get();
    SaveKeys::mainSceneCount().set(created < std::numeric_limits<int>::max() ? created + 1 : created);
    SaveKeys::flush();

    storys_ = GameManager::loadList(GameManager::kStoryListFormat);

    buildChildren();
    if (!background_ || !character_ || !dialogs_.complete()) {
        engine::logLine("GameScene: a layer of the main scene could not be built");
        return false;
    }

    evolutionPending_ = isEvolution();
    updateExp();
    updateBackgroundAndBgm();
    updateNotificationStart(true);

    schedule([this](float dt) { updateNativeAd(dt); }, kNativeAdInterval);
    return true;
}

void GameScene::registerListeners() {
    auto on = [this](const engine::EventName<void>& name, void (GameScene::*handler)()) {
        listen(name, [this, handler](const engine::Event&) { (this->*handler)(); });
        ++listenerCount_;
    };
    on(Events::endBonus, &GameScene::observerPopBonus);
    on(Events::endPrey, &GameScene::observerEndPrey);
    on(Events::endExpBig, &GameScene::observerEndExpBig);
    on(Events::endEvolution, &GameScene::observerEndEvolution);
    on(Events::closeSelect, &GameScene::observerCloseSelect);
    registerCloseListeners();
    listen(Events::cqCallback, [this](const engine::Event& event) { connectCQServerCallback(event); });
    ++listenerCount_;
    listen(Events::adFrame, [this](const engine::Event& event) { observerAdFrame(event); });
    ++listenerCount_;
}

void GameScene::buildChildren() {
    auto flash = engine::Sprite::fromFrameName("fadein.png");
    flash->setPosition(GameManager::center());
    flash->setScale(10);
    flash->setOpacity(0);
    flash->setVisible(false);
    flash_ = addChild(std::move(flash), kFlashZ);

    background_ = addChild(BackgroundLayer::create(), kBackgroundZ);

    foodContainer_ = addChild(std::make_unique<engine::Layer>(), kFoodZ);
    for (int i = 0; i < kFoodCount; ++i) {
        FoodLayer* food = foodContainer_->addChild(FoodLayer::create(), 0, kFoodTag + i);
        if (food) food->active(i, false);
    }

    character_ = addChild(CharacterLayer::create(), kCharacterZ);
    if (character_) character_->active(false);

    // Later dialogs draw above earlier ones: the narration covers the album.
    dialogs_.build(*this, kDialogZ);
    buildExperienceDisplay();
    buildBottomRow();
    buildShareOffer();
}

void GameScene::buildExperienceDisplay() {
    const engine::Point barPosition{kExpBigX, GameManager::height() - kBarFromTop};
    engine::FrameCache& frames = engine::Engine::current().frames();

    auto bar = std::make_unique<engine::ProgressBar>(frames.frame("main_ui_EXP_2.png"),
                                                     engine::BarDirection::bottomToTop);
    bar->setPosition(barPosition);
    expBar_ = addChild(std::move(bar), kExpZ);

    auto expFrame = engine::Sprite::fromFrameName("main_ui_EXP.png");
    expFrame->setPosition(barPosition);
    expFrame_ = addChild(std::move(expFrame), kExpZ);

    auto awakeFrame = engine::Sprite::fromFrameName("main_ui_EXP_3.png");
    awakeFrame->setPosition(barPosition);
    awakeFrame_ = addChild(std::move(awakeFrame), kExpZ);

    const engine::Point textPosition{barPosition.x, GameManager::height() - kExpTextFromTop};
    auto plate = engine::Sprite::fromFrameName("main_ui_EXP_plate.png");
    plate->setPosition(textPosition);
    addChild(std::move(plate), kExpZ);

    auto text = std::make_unique<engine::Label>("1000/1000", GameManager::font(), 21);
    text->setTextColor(kNumberInk);
    text->setPosition(textPosition);
    expLabel_ = addChild(std::move(text), kExpZ);
}

void GameScene::buildBottomRow() {
    auto handler = [this](engine::Button& sender) { menuCallBack(sender); };

    auto expBigMenu = std::make_unique<engine::Menu>();
    expBigMenu->setPosition(kExpBigX, kBottomRowY);
    expBigButton_ = expBigMenu->addChild(
        engine::ImageButton::fromFrameTinted("main_ui_EXP_up.png", kPressedTint, handler), 0, kExpBigTag);
    expBigMenu_ = addChild(std::move(expBigMenu), kButtonZ);

    for (int i = 0; i < kChargeCount; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "main_ui_EXP_up_%d.png", i + 1);
        auto mark = engine::Sprite::fromFrameName(name);
        mark->setPosition(kExpBigX, kBottomRowY);
        addChild(std::move(mark), kButtonZ, kChargeMarkTag + i);
    }

    const engine::Point recoveryPosition{kExpBigX, kBottomRowY - kRecoveryBelowButton};
    // The plate starts at the screen's edge, a little left of the text's
    // start, and reaches past its end.
    auto plate = engine::Sprite::fromFrameName("main_ui_timer.png");
    plate->setPosition(recoveryPosition + engine::Point{kRecoveryPlateShift, 0});
    recoveryPlate_ = addChild(std::move(plate), kButtonZ);

    auto recovery = std::make_unique<engine::Label>("回復まで00:00", GameManager::font(), 23);
    recovery->setTextColor(kNumberInk);
    recovery->setPosition(recoveryPosition);
    recoveryLabel_ = addChild(std::move(recovery), kButtonZ);

    auto mainMenu = std::make_unique<engine::Menu>();
    mainMenu->setPosition(kMenuX, kBottomRowY);
    mainMenu->addChild(engine::ImageButton::fromFrameTinted("main_ui_menu.png", kPressedTint, handler), 0, kMenuTag);
    mainMenu_ = addChild(std::move(mainMenu), kButtonZ);

    auto adFrame = engine::Sprite::fromFrameName("najimase.png");
    adFrame->setPosition(kAdFrameX, kBottomRowY);
    engine::Sprite* frame = addChild(std::move(adFrame), kAdFrameZ, kAdFrameTag);
    // Where the host's network shows the native ad itself, the frame is left to it.
    if (!platform::Host::current().hasAdViews()) adCard_ = frame->addChild(NativeAdCard::create(frame->contentSize()));
}

void GameScene::buildShareOffer() {
    const engine::Point sharePosition{GameManager::center().x, GameManager::height() - kShareFromTop};

    auto container = std::make_unique<engine::Layer>();
    container->setVisible(false);
    shareContainer_ = addChild(std::move(container), kShareZ);

    auto halo = engine::Sprite::fromFrameName("main_ui_share.png");
    halo->setPosition(sharePosition);
    engine::Sprite* shownHalo = shareContainer_->addChild(std::move(halo));
    shownHalo->run(engine::repeatForever(engine::sequence(
        engine::parallel(engine::fadeTo(0, 255), engine::scaleTo(0, 1.0f)),
        engine::parallel(engine::fadeOut(1.0f), engine::scaleTo(1.0f, 1.1f)))));

    auto shareMenu = std::make_unique<engine::Menu>();
    shareMenu->setPosition(sharePosition);
    shareMenu->addChild(engine::ImageButton::fromFrameTinted(
                            "main_ui_share.png", kPressedTint, [this](engine::Button& sender) { menuCallBack(sender); }),
                        0, kShareTag);
    shareMenu_ = shareContainer_->addChild(std::move(shareMenu));

    for (int digit = 0; digit < 10; ++digit) {
        char name[32];
        std::snprintf(name, sizeof name, "bonus_count_%d.png", digit);
        for (auto [x, tag] : {std::pair{kTensDigitX, kTensDigitTag}, std::pair{kUnitsDigitX, kUnitsDigitTag}}) {
            auto sprite = engine::Sprite::fromFrameName(name);
            sprite->setPosition(x, sharePosition.y + kDigitAboveShare);
            sprite->setVisible(false);
            shareContainer_->addChild(std::move(sprite), 0, tag + digit);
        }
    }
}

FoodLayer* GameScene::food(int index) const {
    if (!foodContainer_) return nullptr;
    return dynamic_cast<FoodLayer*>(foodContainer_->childByTag(kFoodTag + index));
}

const engine::Value& GameScene::formEntry() const { return storys_[std::to_string(form_)]; }

void GameScene::observerAdFrame(const engine::Event& event) {
    if (!std::holds_alternative<bool>(event.payload())) return;
    if (engine::Node* frame = childByTag(kAdFrameTag)) frame->setVisible(event.boolValue());
}
