// The main scene, where the player spends the game: the creature wanders over
// the form's background, six foods drift about, the experience bar fills and
// the bottom row leads to the big-experience charge, the menu and (while it
// is offered) the share dialog. It owns every dialog that can appear over it,
// creates them hidden, and decides on each idle frame what the player sees
// next: a form's story, an evolution, a bonus stage or the ad dialog. The
// rules it follows are the play/ classes' (Progress, Charges, ShareWindow,
// Awakening, EarnedBonus, IdleDecision): the scene asks them and shows what
// they say.
//
// Its work is spread over a few units, all members of this class:
// GameScene.cpp (creation and layout), GameSceneLoop.cpp (the per-frame
// update), GameSceneCommands.cpp (touch and buttons), GameSceneClose.cpp (the
// reactions to dialogs closing), GameSceneNotification.cpp (the reminder and
// the server check).
//
//   stage.replaceScene(GameScene::createScene(), engine::Fade{1.0f});
#pragma once

#include "play/Awakening.h"
#include "play/Charges.h"
#include "play/FoodReturns.h"
#include "play/ShareWindow.h"
#include "scenes/MainDialogs.h"

#include "engine/core/Time.h"
#include "engine/core/Value.h"
#include "engine/input/Touch.h"
#include "engine/scene/Scene.h"

#include <memory>
#include <optional>
#include <span>
#include <string>

namespace engine {
class Button;
class Event;
class Label;
class Menu;
class ProgressBar;
class Sprite;
}  // namespace engine

class BackgroundLayer;
class CharacterLayer;
class CountdownDigits;
class ExperienceBar;
class FoodLayer;
class NativeAdCard;

class GameScene : public engine::Layer {
public:
    // Tags of the bottom row's buttons and of the nodes found by tag.
    static constexpr int kExpBigTag = 9;
    static constexpr int kMenuTag = 10;
    static constexpr int kShareTag = 12;
    static constexpr int kAdFrameTag = 13;
    static constexpr int kFoodTag = 1000;        // + food index 0..5
    static constexpr int kChargeMarkTag = 2000;  // + charge index 0..2
    static constexpr int kTensDigitTag = 4000;   // + digit
    static constexpr int kUnitsDigitTag = 5000;  // + digit
    static constexpr int kFoodCount = FoodReturns::kSlots;
    static constexpr int kChargeCount = Charges::kCount;
    static constexpr float kNativeAdInterval = 30.0f;
    // The reminder is rescheduled at most this often.
    static constexpr engine::Seconds kReminderRefreshSeconds{180};
    static constexpr int kChargeNotificationSlot = 2;
    static constexpr int kReminderNotificationSlot = 3;

    // A new scene whose only child is a new GameScene.
    static std::unique_ptr<engine::Scene> createScene();
    // Null when the layer cannot be built.
    static std::unique_ptr<GameScene> create();
    ~GameScene() override;

    // ---- main loop ----
    void onEnterTransitionDidFinish() override;
    void update(float dt) override;
    void updateAwakening();
    void updateShare();
    void updateExp();
    int getMaxExp() const;
    bool isEvolution() const;
    void updateBackgroundAndBgm();
    void updateNativeAd(float dt);

    // ---- touch and commands ----
    void menuCallBack(engine::Button& sender);
    void menuEnabled(bool on);
    void menuEnabledTrue() { menuEnabled(true); }
    void menuEnabledFalse() { menuEnabled(false); }
    // Enter on a food the focus ring highlights: fed as a touch on it would
    // be, only while touches feed. Whether it was eaten.
    bool feedFromKey(FoodLayer& food);
    void showAdInter();

    // ---- reactions to the end of dialogs, animations and the bonus stage ----
    void observerEndPrey();
    void observerEndExpBig();
    void observerEndEvolution();
    void observerCloseSelect();
    void observerPopBonus();
    void observerAdFrame(const engine::Event& event);

    // ---- notifications and the server check ----
    void updateNotificationStart(bool force);
    void checkCqServer();
    void connectCQServer();
    void connectCQServerCallback(const engine::Event& event);

    // The scene's own state, for the tree dump ("state"): the form, busy,
    // the commands enabled, the awakening and share window, the charges, the
    // pending evolution, the menu visits and the listeners.
    void describe(engine::NodeDescription& out) const override;

private:
    GameScene() = default;
    // One of the main scene's dialogs, by type: dialog<StoryLayer>().
    template <class T>
    T* dialog() const {
        return dialogs_.get<T>();
    }
    bool init();
    void registerListeners();
    void buildChildren();
    void buildExperienceDisplay();
    void buildBottomRow();
    void buildShareOffer();

    // Feeding: the first visible food under the finger, in tag order.
    bool onTouchBegan(const engine::Touch& touch);
    // What one food eaten gives now.
    float foodGain() const;
    // The big-experience charge of the tag-9 button.
    void spendCharge();
    // Marks and countdown of the charges, and the button's look.
    void showCharges(const Charges::State& charges);
    // Pushes the earned bonus stage above the main scene (stays idle when it
    // cannot be built).
    void startBonusStage();
    // What one dialog's close event makes the scene do (GameSceneClose.cpp).
    struct ClosePolicy;
    // The close policies' table, one row a dialog's close event.
    static std::span<const ClosePolicy> closePolicies();
    // One listener per row of the close-policy table.
    void registerCloseListeners();
    void onClose(const ClosePolicy& policy);
    // Food and creature visible again.
    void showPlay();
    // Busy cleared, commands enabled.
    void returnToPlay();
    // The story list entry of the current form.
    const engine::Value& formEntry() const;

    int form_ = 1;
    int adCounter_ = 0;
    Awakening awakening_;
    // The share window starts afresh with each main scene (set in init).
    ShareWindow shareWindow_{engine::UnixTime{}};
    bool chargeReady_ = false;
    bool evolutionPending_ = false;
    bool openedFromMenu_ = false;
    bool busy_ = false;
    bool interstitialPending_ = true;
    int listenerCount_ = 0;

    engine::Value storys_;
    std::optional<engine::TouchListenerId> touchListener_;

    // Children, owned through the tree.
    engine::Sprite* flash_ = nullptr;
    BackgroundLayer* background_ = nullptr;
    engine::Layer* foodContainer_ = nullptr;
    CharacterLayer* character_ = nullptr;
    MainDialogs dialogs_;
    NativeAdCard* adCard_ = nullptr;  // in the native-ad frame
    ExperienceBar* experienceBar_ = nullptr;
    engine::Menu* expBigMenu_ = nullptr;
    engine::Button* expBigButton_ = nullptr;
    engine::Label* recoveryLabel_ = nullptr;
    std::string recoveryText_;  // the word "Recovery" ("回復まで%s"), read once: the countdown changes every second
    engine::Sprite* recoveryPlate_ = nullptr;  // shown and hidden with the recovery time
    engine::Menu* mainMenu_ = nullptr;
    engine::Layer* shareContainer_ = nullptr;
    engine::Menu* shareMenu_ = nullptr;
    CountdownDigits* shareCountdown_ = nullptr;
};
