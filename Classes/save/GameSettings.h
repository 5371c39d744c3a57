// The player's settings, which the game's saved state does not hold: music
// and effects volume, mute, reduced flashing, the language and the window's
// place (its windowed position and size, maximised, fullscreen). One model
// for the running game; whoever keeps it on disk listens for changes and
// writes them at once.
//
//   GameSettings::current().setReducedFlashing(true);   // listeners hear it
//   if (GameSettings::current().values().reducedFlashing) { ... }
#pragma once

#include "app/GameLanguage.h"
#include "engine/platform/WindowPlace.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Audio;
}

class GameSettings {
public:
    struct Values {
        float musicVolume = 1.0f;    // 0..1
        float effectsVolume = 1.0f;  // 0..1
        bool muted = false;
        bool reducedFlashing = false;  // the evolution fades once instead of blinking
        int windowWidth = 0;           // 0: the window's first-run size
        int windowHeight = 0;
        std::optional<int> windowX;    // the windowed window's top left; none: centred
        std::optional<int> windowY;
        bool windowMaximized = false;
        bool windowFullscreen = false;
        // The player's choice; none: the system locale decides. A new choice
        // holds from the next start (the running game keeps its language).
        std::optional<Language> language;
        bool operator==(const Values&) const = default;
    };

    // Window sizes and positions kept: anything outside is taken for damage.
    static constexpr int kLargestWindowSide = 16384;
    static constexpr int kFarthestWindowPosition = 65536;

    static GameSettings& current();

    const Values& values() const { return values_; }
    // Takes every value at once (read at start-up, or tests); no listener hears it.
    void replace(const Values& values);

    void setMusicVolume(float volume);
    void setEffectsVolume(float volume);
    void setMuted(bool muted);
    void setReducedFlashing(bool reduced);
    void setLanguage(Language language);
    // A size or position out of range is not kept (the rest is).
    void setWindowPlace(const engine::WindowPlace& place);
    // Where and how the window was when the player last changed it.
    engine::WindowPlace windowPlace() const;

    // Called after every change through a setter; one listener (the file).
    void onChange(std::function<void(const Values&)> listener) { listener_ = std::move(listener); }

    // Puts the volumes and mute into effect.
    void applyTo(engine::Audio& audio) const;

    // The settings file's text, and back: null (with `why`) for a text that is
    // not one, so the caller can set it aside and start from the defaults.
    static std::string toJson(const Values& values);
    static std::optional<Values> fromJson(std::string_view text, std::string* why);

private:
    void changed();
    Values values_;
    std::function<void(const Values&)> listener_;
};
