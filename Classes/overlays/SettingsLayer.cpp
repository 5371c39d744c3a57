// The panel is built as the dialogs are, from sheet frames and the game font,
// above everything in the running scene; it claims every touch, so nothing
// below reacts while it is open. Its words come from the word list.
#include "overlays/SettingsLayer.h"

#include "app/GameLanguage.h"
#include "app/GameManager.h"
#include "app/GameWords.h"
#include "app/SoundManager.h"
#include "save/GameSettings.h"

#include "engine/app/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/core/Value.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace {

constexpr int kOverlayZ = 10000;
constexpr engine::Color4 kDim{30, 30, 30, 220};
constexpr engine::Color3 kPressedTint{120, 120, 120};
constexpr engine::Color3 kNameColor{153, 76, 0};
constexpr engine::Color3 kValueColor{0, 0, 0};
constexpr float kTitleSize = 36;
constexpr float kTextSize = 30;

// Offsets from the screen's centre, on the popup card (600 × 780).
constexpr engine::Point kRibbonOffset{0, 290};
constexpr engine::Point kCloseOffset{260, 355};
constexpr float kRowY[] = {190, 90, -10, -110, -210};
// Under the rows, while a new language waits for the next start.
constexpr float kLaterY = -280;
constexpr float kLaterSize = 22;
// The first form looks on from the card's foot.
constexpr engine::Point kSpeakerOffset{0, -325};
constexpr float kSpeakerScale = 0.7f;
constexpr float kNameLeft = -240;   // names start here, left-aligned
constexpr float kMinusX = 60;       // the volume's - pill, its value and its + pill
constexpr float kValueX = 140;
constexpr float kPlusX = 220;
constexpr float kSwitchX = 120;     // a switch, and "オン" or "オフ" beside it
constexpr float kSwitchCaptionX = 215;
constexpr float kKnobInset = 27;    // the knob's centre from the switch's ends
constexpr float kLanguageBackX = 40;  // the language row's arrows, its name between them
constexpr float kLanguageNextX = 240;
constexpr float kArrowScale = 0.6f;
constexpr float kVolumeStep = 0.1f;

engine::Point fromCentre(engine::Point offset) { return GameManager::center() + offset; }

std::string percent(float volume) { return std::to_string(static_cast<int>(std::lround(volume * 100))) + "%"; }

engine::Label* addLabel(engine::Node& parent, const std::string& text, float size, engine::Color3 color,
                        engine::Point at, engine::Point anchor = {0.5f, 0.5f}) {
    auto label = std::make_unique<engine::Label>(text, GameManager::font(), size);
    label->setTextColor(color);
    label->setAnchor(anchor);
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
    const engine::Size screen{GameManager::width(), GameManager::height()};
    setContentSize(screen);
    addChild(std::make_unique<engine::ColorLayer>(kDim, screen));
    const engine::Value words = GameWords::load();
    on_ = GameWords::text(words, "SettingsOn");
    off_ = GameWords::text(words, "SettingsOff");

    auto card = engine::Sprite::fromFrameName("popup_m.png");
    card->setPosition(GameManager::center());
    addChild(std::move(card));
    auto ribbon = engine::Sprite::fromFrameName("pb_tittle.png");
    ribbon->setPosition(fromCentre(kRibbonOffset));
    addChild(std::move(ribbon));
    addLabel(*this, GameWords::text(words, "SettingsTitle"), kTitleSize, kNameColor, fromCentre(kRibbonOffset));

    addVolume(*this, GameWords::text(words, "SettingsMusic"), kRowY[0], kMusicDown, kMusicUp, &music_);
    addVolume(*this, GameWords::text(words, "SettingsEffects"), kRowY[1], kEffectsDown, kEffectsUp, &effects_);
    addSwitch(*this, GameWords::text(words, "SettingsMute"), kRowY[2], kMute, &mute_);
    addSwitch(*this, GameWords::text(words, "SettingsReducedFlashing"), kRowY[3], kReducedFlashing, &reducedFlashing_);
    addLanguage(*this, GameWords::text(words, "SettingsLanguage"), GameWords::text(words, "SettingsLanguageLater"),
                kRowY[4]);

    auto speaker = engine::Sprite::fromFile(GameManager::characterName(0, 1));
    speaker->setPosition(fromCentre(kSpeakerOffset));
    speaker->setScale(kSpeakerScale);
    addChild(std::move(speaker));

    auto close = std::make_unique<engine::Menu>();
    close->setPosition(fromCentre(kCloseOffset));
    close->addChild(engine::ImageButton::fromFrameTinted("pb_close.png", kPressedTint,
                                                         [this](engine::Button&) { press(kClose); }),
                    0, kClose);
    addChild(std::move(close));

    // Everything below waits while the settings are open.
    engine::TouchHandlers handlers;
    handlers.began = [](const engine::Touch&) { return true; };
    addTouchListener(std::move(handlers), engine::TouchPriority::sceneGraph());
    refresh();
    return true;
}

void SettingsLayer::addRow(engine::Node& card, const std::string& name, float y) {
    auto band = engine::Sprite::fromFrameName("settings_row.png");
    band->setPosition(fromCentre({0, y}));
    card.addChild(std::move(band));
    addLabel(card, name, kTextSize, kNameColor, fromCentre({kNameLeft, y}), {0, 0.5f});
}

void SettingsLayer::addVolume(engine::Node& card, const std::string& name, float y, int downTag, int upTag,
                              engine::Label** value) {
    addRow(card, name, y);
    *value = addLabel(card, "", kTextSize, kValueColor, fromCentre({kValueX, y}));
    for (const auto& [tag, frame, x] : {std::tuple{downTag, "settings_minus.png", kMinusX},
                                        std::tuple{upTag, "settings_plus.png", kPlusX}}) {
        auto menu = std::make_unique<engine::Menu>();
        menu->setPosition(fromCentre({x, y}));
        const int pressed = tag;
        menu->addChild(engine::ImageButton::fromFrameTinted(frame, kPressedTint,
                                                            [this, pressed](engine::Button&) { press(pressed); }),
                       0, tag);
        card.addChild(std::move(menu));
    }
}

void SettingsLayer::addSwitch(engine::Node& card, const std::string& name, float y, int tag, Switch* control) {
    addRow(card, name, y);
    auto menu = std::make_unique<engine::Menu>();
    menu->setPosition(fromCentre({kSwitchX, y}));
    engine::Button* track = menu->addChild(
        engine::ImageButton::fromFrameTinted("switch_track.png", kPressedTint, [this, tag](engine::Button&) { press(tag); }),
        0, tag);
    const engine::Size size = track->contentSize();
    auto fill = engine::Sprite::fromFrameName("switch_fill.png");
    fill->setPosition({size.width / 2, size.height / 2});
    control->fill = track->addChild(std::move(fill));
    control->knob = track->addChild(engine::Sprite::fromFrameName("switch_knob.png"));
    card.addChild(std::move(menu));
    control->caption = addLabel(card, off_, kTextSize, kValueColor, fromCentre({kSwitchCaptionX, y}));
}

void SettingsLayer::addLanguage(engine::Node& card, const std::string& name, const std::string& later, float y) {
    addRow(card, name, y);
    for (const auto& [tag, frame, x] : {std::tuple{kLanguageBack, "web_arrow_on.png", kLanguageBackX},
                                        std::tuple{kLanguageNext, "web_arrow_on2.png", kLanguageNextX}}) {
        auto menu = std::make_unique<engine::Menu>();
        menu->setPosition(fromCentre({x, y}));
        const int pressed = tag;
        engine::Button* arrow = menu->addChild(
            engine::ImageButton::fromFrameTinted(frame, kPressedTint, [this, pressed](engine::Button&) { press(pressed); }),
            0, tag);
        arrow->setScale(kArrowScale);
        card.addChild(std::move(menu));
    }
    language_ = addLabel(card, "", kTextSize, kValueColor, fromCentre({(kLanguageBackX + kLanguageNextX) / 2, y}));
    languageLater_ = addLabel(card, later, kLaterSize, kNameColor, fromCentre({0, kLaterY}));
}

void SettingsLayer::stepLanguage(int step) {
    GameSettings& settings = GameSettings::current();
    const std::vector<Language>& languages = GameLanguage::all();
    const Language chosen = settings.values().language.value_or(GameLanguage::current());
    const auto at = std::find(languages.begin(), languages.end(), chosen) - languages.begin();
    const auto count = static_cast<std::ptrdiff_t>(languages.size());
    settings.setLanguage(languages[static_cast<std::size_t>(((at + step) % count + count) % count)]);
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
        case kLanguageBack: stepLanguage(-1); break;
        case kLanguageNext: stepLanguage(1); break;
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

void SettingsLayer::show(Switch& control, bool on) {
    const engine::Size track = control.knob->parent()->contentSize();
    control.fill->setVisible(on);
    control.knob->setPosition({on ? track.width - kKnobInset : kKnobInset, track.height / 2});
    control.caption->setText(on ? on_ : off_);
}

void SettingsLayer::refresh() {
    const GameSettings::Values& now = GameSettings::current().values();
    music_->setText(percent(now.musicVolume));
    effects_->setText(percent(now.effectsVolume));
    show(mute_, now.muted);
    show(reducedFlashing_, now.reducedFlashing);
    // The chosen language in its own words; the running game keeps speaking
    // the language it started in.
    const Language chosen = now.language.value_or(GameLanguage::current());
    language_->setText(GameWords::text(GameWords::load(chosen), "LanguageName"));
    languageLater_->setVisible(chosen != GameLanguage::current());
}
