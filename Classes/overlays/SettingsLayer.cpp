// The panel is built as the dialogs are, from their parts kit, above
// everything in the running scene; it claims every touch, so nothing below
// reacts while it is open. Its words come from the word list.
#include "overlays/SettingsLayer.h"

#include "app/GameLanguage.h"
#include "app/GameWords.h"
#include "app/GameManager.h"
#include "dialogs/parts/DialogParts.h"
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

// Builds a modal panel on a scene and turns each button tap into a change of the shared
// GameSettings. init() lays out the rows and keeps pointers to the labels and switch parts that
// change later. A tap reaches press() with its button's tag; press() changes the settings, applies
// them to the audio and calls refresh(), which reads the settings back, so the panel shows what
// the model holds and not what was asked for. refresh() uses all those pointers, so it may run
// only once the rows are built.
constexpr int kOverlayZ = 10000;
constexpr engine::Color4 kDim{30, 30, 30, 220};
constexpr engine::Color3 kNameColor{153, 76, 0};
constexpr engine::Color3 kValueColor{0, 0, 0};
constexpr float kTitleSize = 36;
constexpr float kTextSize = 30;

// Offsets from the screen's centre, on the popup card (600 × 780).
constexpr engine::Point kRibbonOffset{0, 290};
constexpr engine::Point kCloseOffset{260, 355};
// Row centres, 100 apart from the top: music, effects, mute, reduced flashing, language. init()
// picks them by index, so a new row needs an entry here and a look at kLaterY below.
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
// Measured inward from both ends, so one number serves the on and the off position in show().
constexpr float kKnobInset = 27;    // the knob's centre from the switch's ends
constexpr float kLanguageBackX = 40;  // the language row's arrows, its name between them
constexpr float kLanguageNextX = 240;
constexpr float kArrowScale = 0.6f;
constexpr float kVolumeStep = 0.1f;

// Rounds instead of cutting off, because repeated steps of 0.1 are not exact in a float: a volume
// held as 0.6999 gives 69.99, which reads 70% here and would read 69% if truncated.
std::string percent(float volume) { return std::to_string(static_cast<int>(std::lround(volume * 100))) + "%"; }

}  // namespace

std::unique_ptr<SettingsLayer> SettingsLayer::create() {
    std::unique_ptr<SettingsLayer> layer(new SettingsLayer());
    if (!layer->init()) return nullptr;
    return layer;
}

void SettingsLayer::toggleOn(engine::Node& scene) {
    // The tag is the only record that the overlay is open, so a second call finds the first one
    // and removes it instead of stacking another.
    if (engine::Node* open = scene.childByTag(kTag)) {
        open->removeFromParent();
        return;
    }
    // The scene takes ownership. When create() gives null, nothing is added and the next call
    // simply tries again.
    if (std::unique_ptr<SettingsLayer> layer = create()) scene.addChild(std::move(layer), kOverlayZ, kTag);
}

bool SettingsLayer::init() {
    const engine::Size screen{GameManager::width(), GameManager::height()};
    setContentSize(screen);
    addChild(std::make_unique<engine::ColorLayer>(kDim, screen));
    const engine::Value words = GameWords::load();
    // Kept as members because show() needs both words again at every refresh, long after this word
    // list is gone.
    on_ = GameWords::text(words, "SettingsOn");
    off_ = GameWords::text(words, "SettingsOff");

    parts::addCard(*this, "popup_m.png");
    parts::addFrame(*this, "pb_tittle.png", parts::fromCentre(kRibbonOffset));
    parts::addText(*this, GameWords::text(words, "SettingsTitle"), kTitleSize, kNameColor,
                   parts::fromCentre(kRibbonOffset));

    // The last argument is the address of a member pointer: the row builder makes the label and
    // stores it there for refresh().
    addVolume(*this, GameWords::text(words, "SettingsMusic"), kRowY[0], kMusicDown, kMusicUp, &music_);
    addVolume(*this, GameWords::text(words, "SettingsEffects"), kRowY[1], kEffectsDown, kEffectsUp, &effects_);
    addSwitch(*this, GameWords::text(words, "SettingsMute"), kRowY[2], kMute, &mute_);
    addSwitch(*this, GameWords::text(words, "SettingsReducedFlashing"), kRowY[3], kReducedFlashing, &reducedFlashing_);
    addLanguage(*this, GameWords::text(words, "SettingsLanguage"), GameWords::text(words, "SettingsLanguageLater"),
                kRowY[4]);

    auto speaker = engine::Sprite::fromFile(GameManager::characterName(0, 1));
    speaker->setPosition(parts::fromCentre(kSpeakerOffset));
    speaker->setScale(kSpeakerScale);
    addChild(std::move(speaker));

    parts::addButtonMenu(*this, "pb_close.png", kClose, parts::fromCentre(kCloseOffset),
                         [this](engine::Button&) { press(kClose); });

    // Everything below waits while the settings are open.
    engine::TouchHandlers handlers;
    handlers.began = [](const engine::Touch&) { return true; };
    addTouchListener(std::move(handlers), engine::TouchPriority::sceneGraph());
    // The value labels start empty and the knobs have no position yet, so this first pass fills in
    // the real state before the panel is shown.
    refresh();
    return true;
}

void SettingsLayer::addRow(engine::Node& card, const std::string& name, float y) {
    parts::addFrame(card, "settings_row.png", parts::fromCentre({0, y}));
    // The anchor at the left edge makes names of different lengths start at the same x; with a
    // centred anchor they would spread to both sides of it.
    parts::addText(card, name, kTextSize, kNameColor, parts::fromCentre({kNameLeft, y}))->setAnchor({0, 0.5f});
}

void SettingsLayer::addVolume(engine::Node& card, const std::string& name, float y, int downTag, int upTag,
                              engine::Label** value) {
    addRow(card, name, y);
    *value = parts::addText(card, "", kTextSize, kValueColor, parts::fromCentre({kValueX, y}));
    for (const auto& [tag, frame, x] : {std::tuple{downTag, "settings_minus.png", kMinusX},
                                        std::tuple{upTag, "settings_plus.png", kPlusX}}) {
        // A plain copy, since before C++20 a lambda may not capture a structured binding. It is
        // captured by value because the tap comes long after the loop variable is gone.
        const int pressed = tag;
        parts::addButtonMenu(card, frame, tag, parts::fromCentre({x, y}),
                             [this, pressed](engine::Button&) { press(pressed); });
    }
}

void SettingsLayer::addSwitch(engine::Node& card, const std::string& name, float y, int tag, Switch* control) {
    addRow(card, name, y);
    engine::Menu* menu = parts::addButtonMenu(card, "switch_track.png", tag, parts::fromCentre({kSwitchX, y}),
                                              [this, tag](engine::Button&) { press(tag); });
    // The button itself serves as the track. Fill and knob become its children, so their positions
    // count from the track's own corner and they move along with it.
    engine::Node* track = menu->childByTag(tag);
    const engine::Size size = track->contentSize();
    auto fill = engine::Sprite::fromFrameName("switch_fill.png");
    fill->setPosition({size.width / 2, size.height / 2});
    control->fill = track->addChild(std::move(fill));
    // Left without a position here; show() sets it from the track's width.
    control->knob = track->addChild(engine::Sprite::fromFrameName("switch_knob.png"));
    // The "off" text is only a start value, which refresh() replaces with the real state. The
    // caption belongs to the card, not to the track.
    control->caption = parts::addText(card, off_, kTextSize, kValueColor, parts::fromCentre({kSwitchCaptionX, y}));
}

void SettingsLayer::addLanguage(engine::Node& card, const std::string& name, const std::string& later, float y) {
    addRow(card, name, y);
    for (const auto& [tag, frame, x] : {std::tuple{kLanguageBack, "web_arrow_on.png", kLanguageBackX},
                                        std::tuple{kLanguageNext, "web_arrow_on2.png", kLanguageNextX}}) {
        const int pressed = tag;
        engine::Menu* menu = parts::addButtonMenu(card, frame, tag, parts::fromCentre({x, y}),
                                                  [this, pressed](engine::Button&) { press(pressed); });
        // Scales the button alone, fetched by its tag; the menu around it keeps its own scale.
        menu->childByTag(tag)->setScale(kArrowScale);
    }
    // Halfway between the arrows: (40 + 240) / 2 = 140, the same x as the volume values above.
    language_ = parts::addText(card, "", kTextSize, kValueColor,
                               parts::fromCentre({(kLanguageBackX + kLanguageNextX) / 2, y}));
    languageLater_ = parts::addText(card, later, kLaterSize, kNameColor, parts::fromCentre({0, kLaterY}));
}

void SettingsLayer::stepLanguage(int step) {
    GameSettings& settings = GameSettings::current();
    const std::vector<Language>& languages = GameLanguage::all();
    // Steps from the saved choice, or from the running language while none has been chosen.
    // Stepping from the running one each time would never get past its neighbours.
    const Language chosen = settings.values().language.value_or(GameLanguage::current());
    const auto at = std::find(languages.begin(), languages.end(), chosen) - languages.begin();
    // Signed, because at + step can be -1, which would wrap to a huge number in an unsigned type.
    const auto count = static_cast<std::ptrdiff_t>(languages.size());
    // In C++ the remainder of a negative number is negative, hence the added count. With 3
    // languages, back from 0 gives (-1 % 3 + 3) % 3 = 2, the last one, and forward from 2 gives 3
    // % 3 = 0, the first. The list must not be empty, or this divides by zero.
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
            // The parent owns this layer, so removing it can destroy it. Return at once: the
            // shared steps after the switch would touch members that may be gone.
            removeFromParent();
            return;
        default: break;
    }
    // Comes before the click, so whatever this changes in the audio already holds when the click
    // plays.
    settings.applyTo(engine::Engine::current().audio());
    SoundManager::playButton();
    refresh();
}

void SettingsLayer::show(Switch& control, bool on) {
    // The knob's parent is the track, so its size needs no field of its own. On a track 100 wide
    // the knob's centre would be at 27 when off and at 73 when on.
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
    // Loads the chosen language's own list, since the words read in init() cannot name a language
    // in its own words. This happens at every refresh, also after a volume tap.
    language_->setText(GameWords::text(GameWords::load(chosen), "LanguageName"));
    languageLater_->setVisible(chosen != GameLanguage::current());
}
