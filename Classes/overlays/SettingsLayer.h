// The settings overlay (Esc in the window, `key escape` in a script): music
// and effects volume in steps of a tenth, mute, reduced flashing and the
// language (each language named in its own words; a new one holds from the
// next start, and the panel says so while the choice differs from the
// language the game speaks now; the saved state is not touched), on a
// game panel like the dialogs' (the popup card, a title ribbon, pill - and +
// buttons, switches, the close button at the top right). Tab and the arrows
// move the focus ring among its buttons, Enter and Space change the focused
// one, Esc closes it (KeyControl). Every change goes to the settings model
// at once, which puts it into effect and has it written; the overlay holds
// no settings of its own.
#pragma once

#include "engine/scene/Scene.h"

#include <memory>
#include <string>

namespace engine {
class Label;
class Node;
class Sprite;
class Value;
}  // namespace engine

class SettingsLayer : public engine::Layer {
public:
    static constexpr int kTag = 9300;  // the overlay on the running scene
    // Buttons, for scripts and tests.
    enum ButtonTag {
        kMusicDown = 1,
        kMusicUp,
        kEffectsDown,
        kEffectsUp,
        kMute,
        kReducedFlashing,
        kClose,
        kLanguageBack,
        kLanguageNext,
    };

    static std::unique_ptr<SettingsLayer> create();
    // Opens the overlay on `scene`, or closes it when it is open there.
    static void toggleOn(engine::Node& scene);

private:
    // A switch: its fill shows while it is on, its knob sits at the right.
    struct Switch {
        engine::Sprite* fill = nullptr;
        engine::Sprite* knob = nullptr;
        engine::Label* caption = nullptr;
    };

    SettingsLayer() = default;
    bool init();
    void addRow(engine::Node& card, const std::string& name, float y);
    void addVolume(engine::Node& card, const std::string& name, float y, int downTag, int upTag,
                   engine::Label** value);
    void addSwitch(engine::Node& card, const std::string& name, float y, int tag, Switch* control);
    void press(int tag);
    void refresh();
    void show(Switch& control, bool on);
    void addLanguage(engine::Node& card, const std::string& name, const std::string& later, float y);
    void stepLanguage(int step);

    std::string on_;
    std::string off_;
    engine::Label* music_ = nullptr;
    engine::Label* effects_ = nullptr;
    Switch mute_;
    Switch reducedFlashing_;
    engine::Label* language_ = nullptr;
    engine::Label* languageLater_ = nullptr;
};
