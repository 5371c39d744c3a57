// SilentAudio: the bookkeeping of a player with no sound device.
#include "engine/audio/SilentAudio.h"

namespace engine {

// Starting a track replaces the current one and ends a pause, so playing and paused are never both
// set.
void SilentAudio::playMusic(const std::string& file, bool loop) {
    currentMusic_ = file;
    musicPlaying_ = true;
    musicPaused_ = false;
    musicLooping_ = loop;
}

void SilentAudio::stopMusic() {
    currentMusic_.clear();
    musicPlaying_ = false;
    musicPaused_ = false;
}

// Pausing when nothing plays changes nothing, so a later resumeMusic cannot start a stopped track.
// The track name stays.
void SilentAudio::pauseMusic() {
    if (!musicPlaying_) return;
    musicPlaying_ = false;
    musicPaused_ = true;
}

void SilentAudio::resumeMusic() {
    if (!musicPaused_) return;
    musicPlaying_ = true;
    musicPaused_ = false;
}

// The id advances whether or not the play is remembered.
int SilentAudio::playEffect(const std::string& file) {
    if (remembering_) playedEffects_.push_back(file);
    return nextEffectId_++;
}

void SilentAudio::stopEffect(int id) {
    if (remembering_) stoppedEffects_.push_back(id);
}

void SilentAudio::setMusicVolume(float volume) { musicVolume_ = clampVolume(volume); }

void SilentAudio::setEffectsVolume(float volume) { effectsVolume_ = clampVolume(volume); }

// Leaves nextEffectId_ running, so plays after a clear do not reuse earlier ids.
void SilentAudio::clearEffects() {
    playedEffects_.clear();
    stoppedEffects_.clear();
}

}  // namespace engine
