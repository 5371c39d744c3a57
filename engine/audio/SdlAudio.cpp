// SdlAudio: SDL2_mixer behind the Audio interface. One music track is loaded
// at a time; effects are decoded once per file and kept. Each effect play gets
// its own id, remembered against the channel it went to, so stopping an old
// id can never cut a newer effect that reused the channel.
#include "engine/audio/SdlAudio.h"

#include "engine/content/ResourceLocator.h"
#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

namespace engine {

namespace {

constexpr int kSampleRate = 44100;
constexpr int kStereo = 2;
constexpr int kChunkBytes = 2048;
// Enough for every effect of a busy moment to sound at once.
constexpr int kEffectChannels = 16;
constexpr int kLoopForever = -1;
constexpr int kPlayOnce = 0;
constexpr int kAnyFreeChannel = -1;
constexpr int kAllChannels = -1;

int mixerVolume(float volume, bool muted) {
    if (muted) return 0;
    return static_cast<int>(std::lround(clampVolume(volume) * MIX_MAX_VOLUME));
}

// The locator has already said why it refused an unsafe name; one line each.
void logMissing(const std::string& file) {
    if (ResourceLocator::isSafeName(file)) logOnce("missing sound file: " + file);
}

}  // namespace

void SdlAudio::MusicFree::operator()(Mix_Music* music) const { Mix_FreeMusic(music); }
void SdlAudio::ChunkFree::operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }

SdlAudio::SdlAudio(const ResourceLocator& resources) : resources_(resources) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logLine(std::string("no sound device: ") + SDL_GetError() + ", playing silently");
        return;
    }
    audioStarted_ = true;
    // Decoders that are not installed just leave their formats unplayable.
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, kStereo, kChunkBytes) != 0) {
        logLine(std::string("no sound device: ") + Mix_GetError() + ", playing silently");
        return;
    }
    deviceOpen_ = true;
    int channels = Mix_AllocateChannels(kEffectChannels);
    channelPlays_.assign(static_cast<std::size_t>(channels), kNoEffect);
    applyVolumes();
}

SdlAudio::~SdlAudio() {
    if (deviceOpen_) {
        Mix_HaltChannel(kAllChannels);
        Mix_HaltMusic();
        // Sound data must go before the device that plays it.
        music_.reset();
        effects_.clear();
        Mix_CloseAudio();
    }
    if (audioStarted_) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlAudio::playMusic(const std::string& file, bool loop) {
    if (!deviceOpen_) return;
    // A new track replaces the current one even when it cannot be played.
    Mix_HaltMusic();
    if (file != musicName_ || !music_) {
        music_.reset();
        musicName_.clear();
        auto path = resources_.find(file);
        if (!path) {
            logMissing(file);
            return;
        }
        music_.reset(Mix_LoadMUS(path->c_str()));
        if (!music_) {
            logOnce("could not play sound file " + file + ": " + Mix_GetError());
            return;
        }
        musicName_ = file;
    }
    if (Mix_PlayMusic(music_.get(), loop ? kLoopForever : kPlayOnce) != 0) {
        logOnce("could not play sound file " + file + ": " + Mix_GetError());
    }
}

void SdlAudio::stopMusic() {
    if (deviceOpen_) Mix_HaltMusic();
}

void SdlAudio::pauseMusic() {
    if (deviceOpen_) Mix_PauseMusic();
}

void SdlAudio::resumeMusic() {
    if (deviceOpen_) Mix_ResumeMusic();
}

bool SdlAudio::isMusicPlaying() const {
    return deviceOpen_ && Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
}

std::string SdlAudio::currentMusic() const {
    // Mixer counts paused music as playing; stopped or finished is none.
    if (!deviceOpen_ || Mix_PlayingMusic() == 0) return {};
    return musicName_;
}

Mix_Chunk* SdlAudio::effect(const std::string& file) {
    auto cached = effects_.find(file);
    if (cached != effects_.end()) return cached->second.get();
    ChunkData chunk;
    if (auto path = resources_.find(file)) {
        chunk.reset(Mix_LoadWAV(path->c_str()));
        if (!chunk) logOnce("could not play sound file " + file + ": " + Mix_GetError());
    } else {
        logMissing(file);
    }
    // A missing file is remembered too, so it is not looked for on every play.
    return effects_.emplace(file, std::move(chunk)).first->second.get();
}

int SdlAudio::playEffect(const std::string& file) {
    if (!deviceOpen_) return kNoEffect;
    Mix_Chunk* chunk = effect(file);
    if (!chunk) return kNoEffect;
    int channel = Mix_PlayChannel(kAnyFreeChannel, chunk, 0);
    if (channel < 0 || static_cast<std::size_t>(channel) >= channelPlays_.size()) return kNoEffect;
    int id = nextEffectId_++;
    channelPlays_[static_cast<std::size_t>(channel)] = id;
    return id;
}

void SdlAudio::stopEffect(int id) {
    if (!deviceOpen_ || id == kNoEffect) return;
    for (std::size_t channel = 0; channel < channelPlays_.size(); ++channel) {
        if (channelPlays_[channel] != id) continue;
        int mixerChannel = static_cast<int>(channel);
        if (Mix_Playing(mixerChannel) != 0) Mix_HaltChannel(mixerChannel);
        channelPlays_[channel] = kNoEffect;
        return;
    }
}

void SdlAudio::setMusicVolume(float volume) {
    musicVolume_ = clampVolume(volume);
    applyVolumes();
}

void SdlAudio::setEffectsVolume(float volume) {
    effectsVolume_ = clampVolume(volume);
    applyVolumes();
}

void SdlAudio::setMuted(bool muted) {
    muted_ = muted;
    applyVolumes();
}

float SdlAudio::appliedMusicVolume() const {
    constexpr int kQuery = -1;
    if (!deviceOpen_) return 0.0f;
    return static_cast<float>(Mix_VolumeMusic(kQuery)) / MIX_MAX_VOLUME;
}

float SdlAudio::appliedEffectsVolume() const {
    constexpr int kQuery = -1;
    constexpr int kFirstChannel = 0;
    if (!deviceOpen_) return 0.0f;
    return static_cast<float>(Mix_Volume(kFirstChannel, kQuery)) / MIX_MAX_VOLUME;
}

void SdlAudio::applyVolumes() {
    if (!deviceOpen_) return;
    Mix_VolumeMusic(mixerVolume(musicVolume_, muted_));
    Mix_Volume(kAllChannels, mixerVolume(effectsVolume_, muted_));
}

}  // namespace engine
