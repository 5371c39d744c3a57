// Drawn from plain panels and the game font, above everything in the running
// scene; it claims every touch, so nothing below reacts while it is open.
#include "overlays/SettingsLayer.h"

#include "app/GameManager.h"
#include "app/GameWords.h"
#include "save/GameSettings.h"
#include "app/SoundManager.h"

#include "engine/app/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"

#include <cmath>

namespace {

constexpr int kOverlayZ = 10000;
constexpr engine::Color4 kDim{0, 0, 0, 150};
constexpr engine::Color4 kPanelColor{255, 248, 235, 255};
constexpr engine::Size kPanelSize{540, 600};
constexpr engine::Color3 kTextColor{90, 60, 45};
constexpr engine::Color3 kButtonColor{40, 110, 170};
constexpr float kTitleSize = 40;
constexpr float kTextSize = 30;
constexpr float kNameX = 150;    // row names' centres, from the panel's left
constexpr float kValueX = 400;   // the value or toggle
constexpr float kStepGap = 80;   // the - and + buttons either side of the value
constexpr float kVolumeStep = 0.1f;

std::string percent(float volume) { return std::to_string(static_cast<int>(std::lround(volume * 100))) + "%"; }

std::unique_ptr<engine::TextButton> textButton(const std::string& text, engine::Button::Handler handler) {
    auto button = std::make_unique<engine::TextButton>(text, GameManager::font(), kTextSize, std::move(handler));
    button->label()->setTextColor(kButtonColor);
    return button;
}

engine::Label* addLabel(engine::Node& parent, const std::string& text, float size, engine::Point at) {
    auto label = std::make_unique<engine::Label>(text, GameManager::font(), size);
    label->setTextColor(kTextColor);
    label->setPosition(at);
    return parent.addChild(std::move(label));
}

}  // namespace

std::unique_ptr<SettingsLayer> SettingsLayer::create() {
    std::unique_ptr<SettingsLayer> layer(new SettingsLayer());
    if (!layer->init()) return nullptr;
    return layer;
}

void SettingsLayer::toggleOn(engine::Node& scene) {
    if (engine::Node* open = scene.childByTag(kTag)) {
        open->removeFromParent();
        return;
    }
    if (std::unique_ptr<SettingsLayer> layer = create()) scene.addChild(std::move(layer), kOverlayZ, kTag);
}

bool SettingsLayer::init() {
    const engine::Point centre = GameManager::center();
    const engine::Size screen{centre.x * 2, centre.y * 2};
    setContentSize(screen);
    addChild(std::make_unique<engine::ColorLayer>(kDim, screen));
    auto panelLayer = std::make_unique<engine::ColorLayer>(kPanelColor, kPanelSize);
    panelLayer->setPosition({(screen.width - kPanelSize.width) / 2, (screen.height - kPanelSize.height) / 2});
    engine::Node& panel = *addChild(std::move(panelLayer));

    const engine::Value words = GameWords::load();
    on_ = GameWords::text(words, "SettingsOn");
    off_ = GameWords::text(words, "SettingsOff");
    addLabel(panel, GameWords::text(words, "SettingsTitle"), kTitleSize, {kPanelSize.width / 2, 540});
    addRow(panel, GameWords::text(words, "SettingsMusic"), 440, kMusicDown, kMusicUp, &music_);
    addRow(panel, GameWords::text(words, "SettingsEffects"), 350, kEffectsDown, kEffectsUp, &effects_);
    addToggle(panel, GameWords::text(words, "SettingsMute"), 260, kMute, &mute_);
    addToggle(panel, GameWords::text(words, "SettingsReducedFlashing"), 170, kReducedFlashing, &reducedFlashing_);
    auto close = std::make_unique<engine::Menu>();
    close->setPosition({kPanelSize.width / 2, 70});
    close->addChild(textButton(GameWords::text(words, "SettingsClose"), [this](engine::Button&) { press(kClose); }), 0,
                    kClose);
    panel.addChild(std::move(close));

    // Everything below waits while the settings are open.
    engine::TouchHandlers handlers;
    handlers.began = [](const engine::Touch&) { return true; };
    addTouchListener(std::move(handlers), engine::TouchPriority::sceneGraph());
    refresh();
    return true;
}

void SettingsLayer::addRow(engine::Node& panel, const std::string& name, float y, int downTag, int upTag,
                           engine::Label** value) {
    addLabel(panel, name, kTextSize, {kNameX, y});
    *value = addLabel(panel, "", kTextSize, {kValueX, y});
    auto menu = std::make_unique<engine::Menu>();
    menu->setPosition({kValueX, y});
    engine::Node* down = menu->addChild(textButton("-", [this, downTag](engine::Button&) { press(downTag); }), 0, downTag);
    down->setPosition({-kStepGap, 0});
    engine::Node* up = menu->addChild(textButton("+", [this, upTag](engine::Button&) { press(upTag); }), 0, upTag);
    up->setPosition({kStepGap, 0});
    panel.addChild(std::move(menu));
}

void SettingsLayer::addToggle(engine::Node& panel, const std::string& name, float y, int tag,
                              engine::TextButton** button) {
    addLabel(panel, name, kTextSize, {kNameX, y});
    auto menu = std::make_unique<engine::Menu>();
    menu->setPosition({kValueX, y});
    // Sized by the longer of its two captions.
    const std::string& longer = off_.size() >= on_.size() ? off_ : on_;
    *button = menu->addChild(textButton(longer, [this, tag](engine::Button&) { press(tag); }), 0, tag);
    panel.addChild(std::move(menu));
}

void SettingsLayer::press(int tag) {
    GameSettings& settings = GameSettings::current();
    const GameSettings::Values& now = settings.values();
    switch (tag) {
        case kMusicDown: settings.setMusicVolume(now.musicVolume - kVolumeStep); break;
        case kMusicUp: settings.setMusicVolume(now.musicVolume + kVolumeStep); break;
        case kEffectsDown: settings.setEffectsVolume(now.effectsVolume - kVolumeStep); break;
        case kEffectsUp: settings.setEffectsVolume(now.effectsVolume + kVolumeStep); break;
        case kMute: settings.setMuted(!now.muted); break;
        case kReducedFlashing: settings.setReducedFlashing(!now.reducedFlashing); break;
        case kClose:
            SoundManager::playButton();
            removeFromParent();
            return;
        default: break;
    }
    settings.applyTo(engine::Engine::current().audio());
    SoundManager::playButton();
    refresh();
}

void SettingsLayer::refresh() {
    const GameSettings::Values& now = GameSettings::current().values();
    music_->setText(percent(now.musicVolume));
    effects_->setText(percent(now.effectsVolume));
    mute_->label()->setText(now.muted ? on_ : off_);
    reducedFlashing_->label()->setText(now.reducedFlashing ? on_ : off_);
}
