// Music and effects by short file name on the engine's audio. A missing file
// is the audio's business: silence and one log line.
#include "app/SoundManager.h"

#include "engine/app/Engine.h"
#include "engine/audio/Audio.h"

namespace {

constexpr const char* kMusicFolder = "Sounds/bgm/";
constexpr const char* kEffectFolder = "Sounds/se/";

engine::Audio& audio() { return engine::Engine::current().audio(); }

}  // namespace

void SoundManager::preload() {}

void SoundManager::playMusic(std::string name) { audio().playMusic(kMusicFolder + name, true); }

void SoundManager::stopMusic() { audio().stopMusic(); }

int SoundManager::playEffect(std::string name) { return audio().playEffect(kEffectFolder + name); }

void SoundManager::stopEffect(int id) { audio().stopEffect(id); }

void SoundManager::setVolume(float volume) {
    audio().setMusicVolume(volume);
    audio().setEffectsVolume(volume);
}

void SoundManager::playButton() { playEffect("button.mp3"); }

void SoundManager::playEvolution() { playEffect("evolution.mp3"); }

void SoundManager::playEvolutionEnd() { playEffect("evolution_end.mp3"); }

void SoundManager::playExpBig() { playEffect("se_01.mp3"); }
