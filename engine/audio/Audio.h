// Music and sound effects. One music track plays at a time; starting a track
// replaces the current one. A missing sound file is silence and one log line.
#pragma once

#include <string>

namespace engine {

class Audio {
public:
    virtual ~Audio() = default;
    // `file` is a resolved content name (for example "Sounds/bgm/title.mp3").
    virtual void playMusic(const std::string& file, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual bool isMusicPlaying() const = 0;
    virtual std::string currentMusic() const = 0;  // "" when none
    virtual int playEffect(const std::string& file) = 0;  // effect id
    virtual void stopEffect(int id) = 0;
    virtual void setMusicVolume(float volume) = 0;   // 0..1
    virtual void setEffectsVolume(float volume) = 0; // 0..1
    virtual void setMuted(bool muted) = 0;
    virtual bool isMuted() const = 0;
};

}  // namespace engine
