// Audio without a device, for headless runs and tests: nothing is heard, but
// it remembers what the game asked for (the current track, playing and paused
// state, volumes, mute and every effect played) so a test can check it.
#pragma once

#include "engine/audio/Audio.h"
#include "engine/audio/AudioVolume.h"

#include <string>
#include <vector>

namespace engine {

class SilentAudio final : public Audio {
public:
    void playMusic(const std::string& file, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override { return musicPlaying_; }
    // The playing or paused track; "" once stopped.
    std::string currentMusic() const override { return currentMusic_; }
    int playEffect(const std::string& file) override;
    void stopEffect(int id) override;
    void setMusicVolume(float volume) override;
    void setEffectsVolume(float volume) override;
    void setMuted(bool muted) override { muted_ = muted; }
    bool isMuted() const override { return muted_; }

    bool isMusicPaused() const { return musicPaused_; }
    bool isMusicLooping() const { return musicLooping_; }
    float musicVolume() const { return musicVolume_; }
    float effectsVolume() const { return effectsVolume_; }
    // Every effect asked for, in order, muted or not.
    const std::vector<std::string>& playedEffects() const { return playedEffects_; }
    // The ids given to stopEffect, in order.
    const std::vector<int>& stoppedEffects() const { return stoppedEffects_; }
    void clearEffects();
    // Whether effects played and stopped are kept for the two lists above
    // (on by default, for tests). A game run nobody inspects turns it off,
    // or the lists would grow for as long as it plays.
    void setRemembering(bool remembering) { remembering_ = remembering; }

private:
    std::string currentMusic_;
    bool musicPlaying_ = false;
    bool musicPaused_ = false;
    bool musicLooping_ = false;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    bool muted_ = false;
    std::vector<std::string> playedEffects_;
    std::vector<int> stoppedEffects_;
    int nextEffectId_ = kFirstEffectId;
    bool remembering_ = true;
};

}  // namespace engine
