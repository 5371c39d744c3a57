// Start-up and the lifecycle moments: content lookup, frame interval, ads and
// the title as the first scene; background stops frames and music, the
// foreground resumes them where they stopped.
#include "app/GameLanguage.h"
#include "shell/GameApp.h"
#include "support/ShellFixture.h"
#include "scenes/TitleScene.h"
#include "engine/app/Engine.h"
#include "engine/content/ResourceLocator.h"
#include "engine/render/FontCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "platform/ads/AdManager.h"

namespace {

// Calls the app's launch, background and foreground steps by hand on the fixture's runtime and
// reads the effects from the stage, the audio, the resources and the recorded host calls. Each
// test launches first, since the title and the ads come from there. Frames stepped while in the
// background must leave the title's own timing untouched.
class GameAppTest : public shelltest::ShellTest {
protected:
    TitleScene* title() {
        engine::Scene* scene = stage().runningScene();
        if (!scene || scene->children().empty()) return nullptr;
        return dynamic_cast<TitleScene*>(scene->children().front());
    }
    // Built with the fixture object, before SetUp makes the runtime, so constructing a GameApp
    // must not need a running engine.
    GameApp app_;
};

TEST_F(GameAppTest, LaunchConfiguresAndRunsTheTitle) {
    // The search paths and the frame interval are first set to wrong values, so the checks below
    // prove that the launch itself set them.
    runtime().resources().setSearchPaths({});
    stage().setFrameInterval(0.5f);
    ASSERT_TRUE(app_.onLaunched());

    EXPECT_EQ(runtime().resources().searchPaths(), (std::vector<std::string>{"Images"}));
    EXPECT_EQ(engine::Engine::current().fonts().style().lineBreakLocale, "ja@lw=phrase");
    EXPECT_FLOAT_EQ(stage().frameInterval(), 1.0f / 60);
    EXPECT_TRUE(AdManager::getInstance().initialized());
    ASSERT_FALSE(host_.calls().empty());
    EXPECT_EQ(host_.calls().front().name, "adInit") << "ads start before the title";
    ASSERT_EQ(stage().sceneStack().size(), 1u);
    EXPECT_NE(title(), nullptr);
}

TEST_F(GameAppTest, AnEnglishGameLooksForPicturesInTheEnglishFolderFirst) {
    GameLanguage::use(Language::english);
    const bool launched = app_.onLaunched();
    // The language is shared by the whole process. It goes back to Japanese before the ASSERT,
    // which would otherwise leave the test early with English still set.
    GameLanguage::use(Language::japanese);
    ASSERT_TRUE(launched);
    EXPECT_EQ(runtime().resources().searchPaths(), (std::vector<std::string>{"Images/en", "Images"}));
    EXPECT_EQ(engine::Engine::current().fonts().style().lineBreakLocale, "en") << "English breaks at spaces";
}

TEST_F(GameAppTest, BackgroundPausesFramesMusicAndIcons) {
    ASSERT_TRUE(app_.onLaunched());
    audio().playMusic("Sounds/bgm/title.mp3", true);
    // Clears the launch's calls, so the last call checked below can only come from going to the
    // background or returning.
    host_.clearCalls();

    app_.onBackground();
    EXPECT_TRUE(stage().isPaused());
    EXPECT_TRUE(audio().isMusicPaused());
    EXPECT_EQ(host_.calls().back().name, "GameFeadModule.stop");

    app_.onForeground();
    EXPECT_FALSE(stage().isPaused());
    EXPECT_FALSE(audio().isMusicPaused());
    EXPECT_EQ(audio().currentMusic(), "Sounds/bgm/title.mp3") << "the same track goes on";
    EXPECT_EQ(host_.calls().back().name, "GameFeadModule.restart");
}

TEST_F(GameAppTest, FramesResumeWhereTheyStopped) {
    ASSERT_TRUE(app_.onLaunched());
    TitleScene* shown = title();
    ASSERT_NE(shown, nullptr);
    // 120 frames before the pause and 54 after it make 2.9 s, so the sign is still hidden; 12 more
    // reach 3.1 s and show it. Had the 600 frames in between counted, it would have been visible
    // at once on return.
    stepSeconds(2.0f);
    app_.onBackground();
    stepSeconds(10.0f);  // nothing moves while in the background
    app_.onForeground();
    EXPECT_FALSE(shown->startSign()->isVisible());
    stepSeconds(0.9f);
    EXPECT_FALSE(shown->startSign()->isVisible());
    stepSeconds(0.2f);
    EXPECT_TRUE(shown->startSign()->isVisible());
}

}  // namespace
