// Music and effects reach the audio under their folders with the right
// playback, and the background shows a new picture whole, where the old was.
#include "scenes/BackgroundLayer.h"
#include "app/SoundManager.h"
#include "support/ShellFixture.h"
#include "support/TestFiles.h"
#include "engine/content/ResourceLocator.h"
#include "engine/render/Texture.h"
#include "engine/scene/Sprite.h"

namespace {

using shelltest::ShellTest;

// Callers pass a bare file name. The manager adds "Sounds/bgm/" in front, so a path given here
// would be prefixed a second time.
TEST_F(ShellTest, MusicPlaysLoopingFromTheMusicFolder) {
    SoundManager::playMusic("bgm_01.mp3");
    EXPECT_EQ(audio().currentMusic(), "Sounds/bgm/bgm_01.mp3");
    EXPECT_TRUE(audio().isMusicPlaying());
    EXPECT_TRUE(audio().isMusicLooping());

    // No stop comes between the two calls, so starting a track has to be enough to displace the
    // running one.
    SoundManager::playMusic("bgm_02.mp3");
    EXPECT_EQ(audio().currentMusic(), "Sounds/bgm/bgm_02.mp3") << "a new track replaces the old";

    SoundManager::stopMusic();
    EXPECT_FALSE(audio().isMusicPlaying());
}

TEST_F(ShellTest, EffectsPlayOnceFromTheEffectFolder) {
    // The returned id is the handle for stopping this one effect, and the audio must receive the
    // same number back.
    const int id = SoundManager::playEffect("eat.mp3");
    ASSERT_EQ(audio().playedEffects().size(), 1u);
    EXPECT_EQ(audio().playedEffects().back(), "Sounds/se/eat.mp3");
    SoundManager::stopEffect(id);
    ASSERT_EQ(audio().stoppedEffects().size(), 1u);
    EXPECT_EQ(audio().stoppedEffects().back(), id);
    // The first effect is already stopped here, so an id is not handed out again once its effect
    // has ended.
    EXPECT_NE(SoundManager::playEffect("eat.mp3"), id) << "each effect has its own id";
}

TEST_F(ShellTest, NamedEffects) {
    struct Case {
        void (*play)();
        const char* file;
    };
    const Case cases[] = {
        {SoundManager::playButton, "Sounds/se/button.mp3"},
        {SoundManager::playEvolution, "Sounds/se/evolution.mp3"},
        {SoundManager::playEvolutionEnd, "Sounds/se/evolution_end.mp3"},
        {SoundManager::playExpBig, "Sounds/se/se_01.mp3"},
    };
    for (const Case& c : cases) {
        // Clearing before each case keeps the count at one and makes front() the effect of this
        // case alone.
        audio().clearEffects();
        c.play();
        ASSERT_EQ(audio().playedEffects().size(), 1u) << c.file;
        EXPECT_EQ(audio().playedEffects().front(), c.file);
    }
}

TEST_F(ShellTest, VolumeSetsMusicAndEffectsTogether) {
    SoundManager::setVolume(0.25f);
    EXPECT_FLOAT_EQ(audio().musicVolume(), 0.25f);
    EXPECT_FLOAT_EQ(audio().effectsVolume(), 0.25f);
}

TEST_F(ShellTest, PreloadPlaysNothing) {
    SoundManager::preload();
    EXPECT_TRUE(audio().playedEffects().empty());
    EXPECT_EQ(audio().currentMusic(), "");
}

class BackgroundTest : public ShellTest {
protected:
    // The base fixture is set up before runtime() is used. Both pictures are on disk before the
    // resource root moves to the scratch folder, so a lookup there finds them.
    void SetUp() override {
        ShellTest::SetUp();
        // This picture is 640 by 960, so its centre is the (320, 480) expected below.
        shelltest::writePng(root_.path() / "Images" / "background" / "bg_01.png", 640, 960, 0xffe0f0ff);
        shelltest::writePng(root_.path() / "Images" / "background" / "bg_wide.png", 800, 600, 0xa0ffa0ff);
        runtime().resources().setRoot(root_.path());
    }
    shelltest::ScratchFolder root_;
};

TEST_F(BackgroundTest, StartsWithTheFirstBackgroundAtTheCentre) {
    auto layer = BackgroundLayer::create();
    ASSERT_NE(layer, nullptr);
    engine::Sprite* sprite = layer->sprite();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->position(), (engine::Point{320, 480}));
    EXPECT_EQ(sprite->contentSize(), (engine::Size{640, 960}));
    ASSERT_NE(sprite->texture(), nullptr);
    // A picture that cannot be found also yields a texture, so a non-null pointer alone would not
    // prove that the file was loaded.
    EXPECT_FALSE(sprite->texture()->isPlaceholder());
}

TEST_F(BackgroundTest, ChangeShowsAnotherSizeWholeWhereTheOldWas) {
    auto layer = BackgroundLayer::create();
    ASSERT_NE(layer, nullptr);
    layer->changeBackground("bg_wide.png");
    // The pointer is taken once and used again after the second change, so changeBackground has to
    // keep the same sprite object and swap only its picture.
    engine::Sprite* sprite = layer->sprite();
    EXPECT_EQ(sprite->position(), (engine::Point{320, 480}));
    EXPECT_EQ(sprite->contentSize(), (engine::Size{800, 600}));
    // The frame rectangle must follow the new picture. Left at 640 by 960, it would cut the 800
    // wide picture.
    EXPECT_EQ(sprite->frame().rect, (engine::Rect{{0, 0}, {800, 600}}));
    EXPECT_EQ(sprite->boundingBox().center(), (engine::Point{320, 480}));
    EXPECT_EQ(sprite->texture()->size(), (engine::Size{800, 600}));

    layer->changeBackground("bg_01.png");
    EXPECT_EQ(sprite->contentSize(), (engine::Size{640, 960}));
    // Centred on (320, 480), a 640 by 960 picture starts at 320 - 320 = 0 and 480 - 480 = 0.
    EXPECT_EQ(sprite->boundingBox(), (engine::Rect{{0, 0}, {640, 960}}));
}

TEST_F(BackgroundTest, MissingPictureKeepsTheLayerStanding) {
    auto layer = BackgroundLayer::create();
    ASSERT_NE(layer, nullptr);
    // SetUp writes no file of this name, so the lookup fails and the placeholder texture stands in
    // at the unchanged position.
    layer->changeBackground("bg_none.png");
    EXPECT_EQ(layer->sprite()->position(), (engine::Point{320, 480}));
    ASSERT_NE(layer->sprite()->texture(), nullptr);
    EXPECT_TRUE(layer->sprite()->texture()->isPlaceholder());
}

}  // namespace
