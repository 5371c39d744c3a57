// Music and effects through SDL2_mixer. Content names are resolved with the
// ResourceLocator; a missing or unplayable file is silence and one log line.
// Without a sound device (no driver, busy card) it logs once and every call
// does nothing, so the game runs the same with or without sound.
#pragma once

#include "engine/audio/Audio.h"
#include "engine/audio/AudioVolume.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

struct _Mix_Music;
struct Mix_Chunk;

namespace engine {

class ResourceLocator;

class SdlAudio final : public Audio {
public:
    // `resources` must outlive the player.
    explicit SdlAudio(const ResourceLocator& resources);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Whether a sound device was opened; when false every call is a no-op.
    bool hasDevice() const { return deviceOpen_; }

    void playMusic(const std::string& file, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override;
    // The playing or paused track; "" when none (stopped, finished, missing).
    std::string currentMusic() const override;
    // The id of this play, or 0 when nothing plays (missing file, no free channel).
    int playEffect(const std::string& file) override;
    // Stops the play `id` if it is still sounding; a finished play's channel
    // may already carry another effect, which is left alone.
    void stopEffect(int id) override;
    void setMusicVolume(float volume) override;
    void setEffectsVolume(float volume) override;
    void setMuted(bool muted) override;
    bool isMuted() const override { return muted_; }

    // What the mixer is really set to (0..1, 0 while muted or without a
    // device), read back from it; for the mute key's checks and tests.
    float appliedMusicVolume() const;
    float appliedEffectsVolume() const;

private:
    struct MusicFree {
        void operator()(_Mix_Music* music) const;
    };
    struct ChunkFree {
        void operator()(Mix_Chunk* chunk) const;
    };
    using MusicData = std::unique_ptr<_Mix_Music, MusicFree>;
    using ChunkData = std::unique_ptr<Mix_Chunk, ChunkFree>;

    // The cached effect for `file`, loading it on first use; null when missing.
    Mix_Chunk* effect(const std::string& file);
    void applyVolumes();

    const ResourceLocator& resources_;
    bool audioStarted_ = false;
    bool deviceOpen_ = false;
    MusicData music_;
    std::string musicName_;
    std::map<std::string, ChunkData, std::less<>> effects_;
    std::vector<int> channelPlays_;  // the play id last started on each channel
    int nextEffectId_ = kFirstEffectId;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    bool muted_ = false;
};

}  // namespace engine
