// The silent player stands in for sound in headless runs and game tests, so
// what it remembers must follow what a real player would be doing.
#include "engine/audio/SilentAudio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using engine::SilentAudio;

// Pins down the state SilentAudio keeps: the current track with its playing, paused and looping
// flags, the lists of played and stopped effects, and the two volumes. Each test starts from a
// fresh player, makes calls in a telling order and reads the state back, so reordering the calls
// changes what is being proved.
TEST(SilentAudio, RemembersTheOneTrackAndItsState) {
    SilentAudio audio;
    EXPECT_EQ(audio.currentMusic(), "");
    EXPECT_FALSE(audio.isMusicPlaying());

    audio.playMusic("Sounds/bgm/bgm_01.mp3", true);
    EXPECT_EQ(audio.currentMusic(), "Sounds/bgm/bgm_01.mp3");
    EXPECT_TRUE(audio.isMusicPlaying());
    EXPECT_TRUE(audio.isMusicLooping());

    // A new track replaces the current one.
    audio.playMusic("Sounds/bgm/bonus.mp3", false);
    EXPECT_EQ(audio.currentMusic(), "Sounds/bgm/bonus.mp3");
    // The first track was looping, so a flag left over from it would show up here.
    EXPECT_FALSE(audio.isMusicLooping());

    audio.stopMusic();
    EXPECT_EQ(audio.currentMusic(), "");
    EXPECT_FALSE(audio.isMusicPlaying());
}

TEST(SilentAudio, PauseAndResumeKeepTheTrack) {
    SilentAudio audio;
    audio.playMusic("Sounds/bgm/bgm_01.mp3", true);
    audio.pauseMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    EXPECT_TRUE(audio.isMusicPaused());
    EXPECT_EQ(audio.currentMusic(), "Sounds/bgm/bgm_01.mp3");
    audio.resumeMusic();
    EXPECT_TRUE(audio.isMusicPlaying());
    EXPECT_FALSE(audio.isMusicPaused());
}

TEST(SilentAudio, ResumeWithoutAPauseStartsNothing) {
    SilentAudio audio;
    audio.resumeMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.playMusic("Sounds/bgm/a.mp3", true);
    audio.stopMusic();
    // Pausing after a stop must leave nothing to resume; otherwise the next call would report
    // music playing with no track.
    audio.pauseMusic();
    audio.resumeMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    EXPECT_EQ(audio.currentMusic(), "");
}

TEST(SilentAudio, EveryEffectIsRecordedWithItsOwnId) {
    SilentAudio audio;
    int first = audio.playEffect("Sounds/se/button.mp3");
    // The same file again, because an id belongs to one playing of a sound and not to its name.
    int second = audio.playEffect("Sounds/se/button.mp3");
    int third = audio.playEffect("Sounds/se/se_01.mp3");
    EXPECT_NE(first, engine::kNoEffect);
    EXPECT_NE(first, second);
    EXPECT_NE(second, third);
    EXPECT_EQ(audio.playedEffects(),
              (std::vector<std::string>{"Sounds/se/button.mp3", "Sounds/se/button.mp3", "Sounds/se/se_01.mp3"}));
    audio.stopEffect(second);
    // Holds just the id that was passed in, although three effects were played.
    EXPECT_EQ(audio.stoppedEffects(), std::vector<int>{second});
    audio.clearEffects();
    EXPECT_TRUE(audio.playedEffects().empty());
    EXPECT_TRUE(audio.stoppedEffects().empty());
}

TEST(SilentAudio, EffectsAreRecordedEvenWhenMuted) {
    SilentAudio audio;
    audio.setMuted(true);
    EXPECT_TRUE(audio.isMuted());
    audio.playEffect("Sounds/se/button.mp3");
    EXPECT_EQ(audio.playedEffects().size(), 1u);
}

// A game run keeps no list of effects: it would grow for as long as it plays.
TEST(SilentAudio, WithoutRememberingKeepsNoListButStillGivesIds) {
    SilentAudio audio;
    audio.setRemembering(false);
    const int first = audio.playEffect("Sounds/se/button.mp3");
    const int second = audio.playEffect("Sounds/se/button.mp3");
    audio.stopEffect(first);
    // Ids must stay distinct without the list, so they cannot be derived from its length.
    EXPECT_NE(first, second);
    EXPECT_TRUE(audio.playedEffects().empty());
    EXPECT_TRUE(audio.stoppedEffects().empty());
}

struct VolumeCase {
    float asked;
    float kept;
};

TEST(SilentAudio, VolumesAreKeptBetweenSilenceAndFull) {
    // Values outside 0 to 1 go to the nearer end: -0.25 becomes 0 and infinity becomes 1. NaN
    // needs its own row because every ordered comparison with it is false, so a clamp built from
    // plain comparisons can let it through; it must become 0.
    const VolumeCase cases[] = {
        {0.5f, 0.5f}, {0.0f, 0.0f}, {1.0f, 1.0f}, {-0.25f, 0.0f}, {3.0f, 1.0f},
        {std::numeric_limits<float>::quiet_NaN(), 0.0f}, {std::numeric_limits<float>::infinity(), 1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        SilentAudio audio;
        audio.setMusicVolume(c.asked);
        audio.setEffectsVolume(c.asked);
        EXPECT_EQ(audio.musicVolume(), c.kept);
        EXPECT_EQ(audio.effectsVolume(), c.kept);
        // The free function is held to the same table as both setters, so the three cannot come to
        // disagree.
        EXPECT_EQ(engine::clampVolume(c.asked), c.kept);
    }
}

}  // namespace
