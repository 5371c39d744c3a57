// The settings overlay (Esc in the window, `key escape` in a script): music
// and effects volume in steps of a tenth, mute, and reduced flashing. Every
// change goes to the settings model at once, which puts it into effect and
// has it written; the overlay holds no settings of its own.
#pragma once

#include "engine/scene/Scene.h"

#include <memory>
#include <string>

namespace engine {
class Label;
class Node;
class TextButton;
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
    };

    static std::unique_ptr<SettingsLayer> create();
    // Opens the overlay on `scene`, or closes it when it is open there.
    static void toggleOn(engine::Node& scene);

private:
    SettingsLayer() = default;
    bool init();
    void addRow(engine::Node& panel, const std::string& name, float y, int downTag, int upTag, engine::Label** value);
    void addToggle(engine::Node& panel, const std::string& name, float y, int tag, engine::TextButton** button);
    void press(int tag);
    void refresh();

    std::string on_;   // the toggles' captions, from the word list
    std::string off_;

    engine::Label* music_ = nullptr;
    engine::Label* effects_ = nullptr;
    engine::TextButton* mute_ = nullptr;
    engine::TextButton* reducedFlashing_ = nullptr;
};
