// The real player on SDL_mixer's dummy device: one looping track with pause
// and resume, effects with ids, volumes and mute, and silence with a single
// log line for a missing file, a refused name or no device at all.
#include "engine/audio/SdlAudio.h"
#include "engine/content/ResourceLocator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

namespace {

using engine::ResourceLocator;
using engine::SdlAudio;

// Drives a real SdlAudio over the fixture folder and judges it by its public queries and by what
// it writes to stderr. The fixture selects SDL's dummy driver before a test body builds its
// player, so those tests need no sound hardware; the last test picks an unknown driver itself and
// so does without the fixture. Where messages matter, stderr is captured around the calls and its
// lines are counted, so a repeated complaint fails just as a missing one does.
const std::string kFixtures = std::string(POMEREL_TEST_FIXTURES) + "/audio";
const std::string kMusic = "Sounds/bgm/theme.wav";
const std::string kEffect = "Sounds/se/chime.wav";

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied before setenv runs, because the pointer from getenv may no
        // longer be valid once the variable changes.
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (old_.empty()) {
            ::unsetenv(name_);
        } else {
            ::setenv(name_, old_.c_str(), 1);
        }
    }
    // A copy would put the old value back a second time, whenever the copy happened to be
    // destroyed.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Only the pointer is kept and the destructor uses it again, so the name must outlive this
    // object; a string literal does.
    const char* name_;
    std::string old_;
};

class SdlAudioTest : public testing::Test {
protected:
    // Members are built before the test body and destroyed after it, so the driver is set when the
    // body creates its player and stays set until that player is gone.
    ScopedEnv driver{"SDL_AUDIODRIVER", "dummy"};
    ResourceLocator locator{kFixtures};
};

// What `body` wrote to stderr.
std::string stderrOf(const std::function<void()>& body) {
    // GoogleTest allows one stderr capture at a time, so the body must not start its own.
    testing::internal::CaptureStderr();
    body();
    return testing::internal::GetCapturedStderr();
}

// Counts newline characters, so an unfinished last line is not counted: "a\nb" gives 1.
int lineCount(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

TEST_F(SdlAudioTest, MusicPlaysPausesResumesAndStops) {
    SdlAudio audio(locator);
    ASSERT_TRUE(audio.hasDevice());
    audio.playMusic(kMusic, true);
    EXPECT_EQ(audio.currentMusic(), kMusic);
    EXPECT_TRUE(audio.isMusicPlaying());

    audio.pauseMusic();
    // isMusicPlaying is false both after a pause and after a stop; currentMusic tells the two
    // apart, keeping the name here and turning empty after stopMusic.
    EXPECT_FALSE(audio.isMusicPlaying());
    EXPECT_EQ(audio.currentMusic(), kMusic) << "a paused track is still the current one";

    audio.resumeMusic();
    EXPECT_TRUE(audio.isMusicPlaying());

    audio.stopMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    EXPECT_EQ(audio.currentMusic(), "");

    // Stopped music can be started again.
    audio.playMusic(kMusic, true);
    EXPECT_TRUE(audio.isMusicPlaying());
}

TEST_F(SdlAudioTest, Mp3AndOggPlayAsMusicAndAsEffects) {
    SdlAudio audio(locator);
    std::string said = stderrOf([&] {
        audio.playMusic("Sounds/se/pop.mp3", true);
        EXPECT_EQ(audio.currentMusic(), "Sounds/se/pop.mp3");
        // Follows the MP3 without a stop between them, so this also covers replacing a track with
        // one of another format.
        audio.playMusic("Sounds/bgm/loop.ogg", true);
        EXPECT_EQ(audio.currentMusic(), "Sounds/bgm/loop.ogg");
        EXPECT_TRUE(audio.isMusicPlaying());
        EXPECT_NE(audio.playEffect("Sounds/se/pop.mp3"), engine::kNoEffect);
        EXPECT_NE(audio.playEffect("Sounds/bgm/loop.ogg"), engine::kNoEffect);
    });
    EXPECT_EQ(said, "") << "nothing to complain about";
}

TEST_F(SdlAudioTest, AMissingTrackIsSilenceAndOneLineNamingIt) {
    SdlAudio audio(locator);
    // Started before the capture, so nothing said about this track can count towards the single
    // line expected below.
    audio.playMusic(kMusic, true);
    testing::internal::CaptureStderr();
    audio.playMusic("Sounds/bgm/nowhere_music.mp3", true);
    // The second request for the same name must add no line: the complaint is made once per name,
    // not once per call.
    audio.playMusic("Sounds/bgm/nowhere_music.mp3", true);
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(lineCount(said), 1) << said;
    EXPECT_NE(said.find("Sounds/bgm/nowhere_music.mp3"), std::string::npos) << said;
    // The missing track still replaced the one that was playing.
    EXPECT_FALSE(audio.isMusicPlaying());
    EXPECT_EQ(audio.currentMusic(), "");
}

TEST_F(SdlAudioTest, EffectsGetDistinctIdsAndCanBeStopped) {
    SdlAudio audio(locator);
    int first = audio.playEffect(kEffect);
    int second = audio.playEffect(kEffect);
    EXPECT_NE(first, engine::kNoEffect);
    EXPECT_NE(second, engine::kNoEffect);
    EXPECT_NE(first, second);
    audio.stopEffect(first);
    audio.stopEffect(first);            // twice is harmless
    audio.stopEffect(engine::kNoEffect);  // so is "nothing"
    // Asked for after the first effect was stopped. A bare mixer channel number could be handed
    // out again here, and a late stopEffect with the old id would then cut off a newer sound.
    int third = audio.playEffect(kEffect);
    EXPECT_NE(third, first);
    EXPECT_NE(third, second);
}

TEST_F(SdlAudioTest, AMissingOrUnplayableEffectIsSilenceAndOneLine) {
    struct Case {
        const char* file;
        const char* said;
    };
    // The third name would lead back to the chime that does exist, since the fixture folder itself
    // ends in "/audio"; it must be turned down for its form, not because a file is absent.
    const Case cases[] = {
        {"Sounds/se/nowhere_effect.mp3", "missing sound file: Sounds/se/nowhere_effect.mp3"},
        {"Sounds/se/broken.mp3", "Sounds/se/broken.mp3"},
        {"../audio/Sounds/se/chime.wav", "refused resource name"},
        {"/etc/passwd", "refused resource name"},
    };
    // One player serves all the cases. The last two expect the same wording, yet each must produce
    // its own line, so having complained about one name must not hush the next.
    SdlAudio audio(locator);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        testing::internal::CaptureStderr();
        EXPECT_EQ(audio.playEffect(c.file), engine::kNoEffect);
        EXPECT_EQ(audio.playEffect(c.file), engine::kNoEffect);
        std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(lineCount(said), 1) << said;
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
    }
}

TEST_F(SdlAudioTest, VolumesReachTheMixerAndMuteSilencesBoth) {
    SdlAudio audio(locator);
    audio.setMusicVolume(0.5f);
    audio.setEffectsVolume(0.25f);
    // SDL_mixer keeps volume as a whole number from 0 to 128, so one step is about 0.008 and the
    // tolerance of 0.01 leaves room for rounding by a step.
    EXPECT_NEAR(audio.appliedMusicVolume(), 0.5f, 0.01f);
    EXPECT_NEAR(audio.appliedEffectsVolume(), 0.25f, 0.01f);

    audio.setMuted(true);
    EXPECT_TRUE(audio.isMuted());
    EXPECT_EQ(audio.appliedMusicVolume(), 0.0f);
    EXPECT_EQ(audio.appliedEffectsVolume(), 0.0f);
    // A volume change while muted is kept for later, not heard now.
    audio.setMusicVolume(1.0f);
    EXPECT_EQ(audio.appliedMusicVolume(), 0.0f);

    audio.setMuted(false);
    // The 1.0 set during the mute comes back, not the 0.5 from before it, while the untouched
    // effects volume returns to 0.25.
    EXPECT_NEAR(audio.appliedMusicVolume(), 1.0f, 0.01f);
    EXPECT_NEAR(audio.appliedEffectsVolume(), 0.25f, 0.01f);

    audio.setEffectsVolume(7.0f);
    // A request above full volume is cut to 1.0 rather than refused or passed on.
    EXPECT_NEAR(audio.appliedEffectsVolume(), 1.0f, 0.01f);
}

TEST(SdlAudioWithoutDevice, PlaysSilentlyAfterOneLine) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no_such_sound_driver");
    ResourceLocator locator(kFixtures);
    testing::internal::CaptureStderr();
    // Built inside the capture, so that whatever is said while opening the device is part of the
    // count; the calls that follow may add nothing to that one line.
    SdlAudio audio(locator);
    audio.playMusic(kMusic, true);
    int id = audio.playEffect(kEffect);
    audio.pauseMusic();
    audio.resumeMusic();
    audio.setMusicVolume(0.5f);
    audio.setMuted(true);
    audio.stopEffect(id);
    audio.stopMusic();
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(audio.hasDevice());
    EXPECT_EQ(lineCount(said), 1) << said;
    EXPECT_NE(said.find("no sound device"), std::string::npos) << said;
    EXPECT_EQ(id, engine::kNoEffect);
    EXPECT_EQ(audio.currentMusic(), "");
    EXPECT_FALSE(audio.isMusicPlaying());
    // The mute setting is remembered even though there is no device to apply it to.
    EXPECT_TRUE(audio.isMuted());
}

}  // namespace
