// The main scene's creation: its fields, its 21 event listeners, and its
// children with their pictures, positions, z-orders and tags, every dialog
// built hidden.
#include "scenes/GameScene.h"

#include "app/Events.h"
#include "scenes/BackgroundLayer.h"
#include "creature/CharacterLayer.h"
#include "creature/FoodLayer.h"
#include "app/GameManager.h"
#include "app/GameWords.h"
#include "dialogs/parts/DialogParts.h"
#include "platform/Host.h"
#include "play/Progress.h"
#include "scenes/CountdownDigits.h"
#include "scenes/ExperienceBar.h"
#include "scenes/NativeAdCard.h"
#include "save/SaveKeys.h"

#include "engine/actions/Actions.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/events/EventBus.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"

#include <cstdint>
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
// Covers the buttons and everything below them, yet stays under the share offer and the dialogs.
constexpr int kFlashZ = 6;
constexpr int kShareZ = 7;
constexpr int kDialogZ = 8;

// The bottom row and the experience display, in design units.
constexpr float kBottomRowY = 200;
constexpr float kExpBigX = 80;
constexpr float kMenuX = 320;
constexpr float kAdFrameX = 510;
constexpr float kRecoveryBelowButton = 70;
constexpr float kRecoveryPlateShift = 6;
constexpr float kShareFromTop = 250;
constexpr float kTensDigitX = 60 + 30;
constexpr float kUnitsDigitX = 105 + 30;
constexpr float kDigitAboveShare = 14 + 8;

}  // namespace

// A layer that fails to build gives null here too, so the caller never receives an empty scene.
std::unique_ptr<engine::Scene> GameScene::createScene() {
    auto layer = create();
    if (!layer) return nullptr;
    return engine::Scene::wrapping(std::move(layer));
}

// The constructor only sets defaults. A layer whose init fails is destroyed here with whatever
// children it already has, and the caller gets null.
std::unique_ptr<GameScene> GameScene::create() {
    auto layer = std::unique_ptr<GameScene>(new GameScene());
    if (!layer->init()) return nullptr;
    return layer;
}

// The listeners, schedules and touch listener end with the node itself.
GameScene::~GameScene() = default;

// The order matters: the form and the story list must be in place before anything asks for the
// current goal, and the children must exist before the update calls at the end write to them.
bool GameScene::init() {
    // The handlers use storys_ and child pointers that are filled further down, so none of these
    // events may be raised before init is done.
    registerListeners();

    form_ = Progress::form();
    adCounter_ = 0;
    awakening_ = Awakening();
    shareWindow_ = ShareWindow(GameManager::now());
    chargeReady_ = false;
    openedFromMenu_ = false;
    busy_ = false;
    interstitialPending_ = true;

    // The count stops at the largest int instead of overflowing, which would be undefined for a
    // signed number.
    const int created = SaveKeys::mainSceneCount().get();
    SaveKeys::mainSceneCount().set(created < std::numeric_limits<int>::max() ? created + 1 : created);
    SaveKeys::flush();

    // Holds one entry per form, keyed by the form's number as text. The goal, the gains, the
    // background and the music are all read from it through formEntry().
    storys_ = GameManager::loadList(GameManager::kStoryListFormat);

    buildChildren();
    // Checked before the calls below because updateBackgroundAndBgm() uses background_ without a
    // null test.
    if (!background_ || !character_ || !dialogs_.complete()) {
        engine::logLine("GameScene: a layer of the main scene could not be built");
        return false;
    }

    // A bar that was already full when the scene was created is noticed here, and the first idle
    // frames can then lead to the evolution.
    evolutionPending_ = isEvolution();
    updateExp();
    updateBackgroundAndBgm();
    updateNotificationStart(true);

    schedule([this](float dt) { updateNativeAd(dt); }, kNativeAdInterval);
    return true;
}

// Five plain handlers, fourteen rows of the close table and two handlers that read the event
// itself make 21. listenerCount_ is raised beside each listen() call, so a new listener must raise
// it as well for the tree dump to stay right.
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

// The flash waits at ten times its size, transparent and hidden, until update() runs it for the
// evolution of a final form.
void GameScene::buildChildren() {
    auto flash = engine::Sprite::fromFrameName("fadein.png");
    flash->setPosition(GameManager::center());
    flash->setScale(10);
    flash->setOpacity(0);
    flash->setVisible(false);
    flash_ = addChild(std::move(flash), kFlashZ);

    background_ = addChild(BackgroundLayer::create(), kBackgroundZ);

    // One container lets the foods be hidden and shown together without touching each food's own
    // visibility.
    foodContainer_ = addChild(std::make_unique<engine::Layer>(), kFoodZ);
    for (int i = 0; i < kFoodCount; ++i) {
        // The tags run from kFoodTag upwards in index order, 1000 for the first food and 1001 for
        // the second; touches search them by that range. A food that could not be built is skipped
        // and does not fail the scene.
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
    experienceBar_ = addChild(ExperienceBar::create(ExperienceBar::mainScene()), kExpZ);
}

// Both buttons share one handler, and menuCallBack() tells them apart by tag, so a new button
// needs a tag of its own and a case there.
void GameScene::buildBottomRow() {
    auto handler = [this](engine::Button& sender) { menuCallBack(sender); };

    // The menu carries the position and the button keeps its place inside it, which is why the
    // charge marks below can use the same coordinates.
    auto expBigMenu = std::make_unique<engine::Menu>();
    expBigMenu->setPosition(kExpBigX, kBottomRowY);
    expBigButton_ = expBigMenu->addChild(parts::tintedButton("main_ui_EXP_up.png", handler), 0, kExpBigTag);
    expBigMenu_ = addChild(std::move(expBigMenu), kButtonZ);

    // The marks lie on the button at one shared position, added after it so that they draw above
    // it. Index 0 takes main_ui_EXP_up_1.png and tag 2000; showCharges() finds the marks by these
    // tags and shows as many as there are charges ready.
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

    // The pattern is kept so that only the clock has to be filled in later. The "00:00" is a
    // placeholder: updateExp() at the end of init replaces it or hides the label.
    recoveryText_ = GameWords::text("Recovery");
    auto recovery = std::make_unique<engine::Label>(GameWords::filled(recoveryText_, "00:00"), GameManager::font(), 23);
    recovery->setTextColor(ExperienceBar::kNumberInk);
    recovery->setPosition(recoveryPosition);
    recoveryLabel_ = addChild(std::move(recovery), kButtonZ);

    auto mainMenu = std::make_unique<engine::Menu>();
    mainMenu->setPosition(kMenuX, kBottomRowY);
    mainMenu->addChild(parts::tintedButton("main_ui_menu.png", handler), 0, kMenuTag);
    mainMenu_ = addChild(std::move(mainMenu), kButtonZ);

    auto adFrame = engine::Sprite::fromFrameName("najimase.png");
    adFrame->setPosition(kAdFrameX, kBottomRowY);
    // The frame is found again by its tag when observerAdFrame() shows or hides it. The card is
    // its child, so it appears and disappears with the frame.
    engine::Sprite* frame = addChild(std::move(adFrame), kAdFrameZ, kAdFrameTag);
    // Where the host's network shows the native ad itself, the frame is left to it.
    if (!platform::Host::current().hasAdViews()) adCard_ = frame->addChild(NativeAdCard::create(frame->contentSize()));
}

// Halo, button and digits all hang in one container, so updateShare() shows or hides the whole
// offer with a single call. The container is not moved, so scene coordinates hold inside it.
void GameScene::buildShareOffer() {
    const engine::Point sharePosition{GameManager::center().x, GameManager::height() - kShareFromTop};

    auto container = std::make_unique<engine::Layer>();
    container->setVisible(false);
    shareContainer_ = addChild(std::move(container), kShareZ);

    // The halo is the button's own picture, added first so that it lies behind the button.
    auto halo = engine::Sprite::fromFrameName("main_ui_share.png");
    halo->setPosition(sharePosition);
    engine::Sprite* shownHalo = shareContainer_->addChild(std::move(halo));
    // Each round starts with two steps of no duration that restore full opacity and normal size;
    // then the halo grows to 1.1 and fades out within one second. Without the reset, it would stay
    // invisible after the first round.
    shownHalo->run(engine::repeatForever(engine::sequence(
        engine::parallel(engine::fadeTo(0, 255), engine::scaleTo(0, 1.0f)),
        engine::parallel(engine::fadeOut(1.0f), engine::scaleTo(1.0f, 1.1f)))));

    auto shareMenu = std::make_unique<engine::Menu>();
    shareMenu->setPosition(sharePosition);
    shareMenu->addChild(
        parts::tintedButton("main_ui_share.png", [this](engine::Button& sender) { menuCallBack(sender); }), 0,
        kShareTag);
    // Kept so that menuEnabled() can lock this button together with the bottom row.
    shareMenu_ = shareContainer_->addChild(std::move(shareMenu));

    // The digits sit 22 above the button's centre, which is 228 below the top edge, with the tens
    // at x 90 and the ones at x 135.
    const float digitsY = sharePosition.y + kDigitAboveShare;
    shareCountdown_ = shareContainer_->addChild(
        CountdownDigits::create({kTensDigitX, digitsY}, {kUnitsDigitX, digitsY}, kTensDigitTag, kUnitsDigitTag));
}

// Form 3 reads the entry "3". The result follows form_, so form_ must be brought up to date before
// anything is read for a new form.
const engine::Value& GameScene::formEntry() const { return storys_[std::to_string(form_)]; }

void GameScene::describe(engine::NodeDescription& out) const {
    engine::Layer::describe(out);
    auto add = [&out](const char* name, engine::NodeDescription::Value value) {
        out.state.emplace_back(name, std::move(value));
    };
    add("form", std::int64_t{form_});
    add("busy", busy_);
    // There is no separate flag for this: menuEnabled() adds the touch listener when it unlocks
    // the commands and removes it when it locks them.
    add("commandsEnabled", touchListener_.has_value());
    add("awake", awakening_.isAwake());
    add("awakeningTimer", static_cast<double>(awakening_.timer()));
    add("shareOpen", shareWindow_.isOpen());
    add("shareDeadline", shareWindow_.deadline().seconds());
    add("chargeReady", chargeReady_);
    add("evolutionPending", evolutionPending_);
    add("openedFromMenu", openedFromMenu_);
    add("adCounter", std::int64_t{adCounter_});
    add("interstitialPending", interstitialPending_);
    add("listeners", std::int64_t{listenerCount_});
}

// An event whose payload is not a bool is ignored, leaving the frame as it was.
void GameScene::observerAdFrame(const engine::Event& event) {
    if (!std::holds_alternative<bool>(event.payload())) return;
    if (engine::Node* frame = childByTag(kAdFrameTag)) frame->setVisible(event.boolValue());
}
