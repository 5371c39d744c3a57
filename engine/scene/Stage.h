// The stage runs the scene stack and the frame loop. Scene changes asked for
// during a frame take effect between frames. Each frame: pending scene change,
// ticks of the running scene (and of both scenes during a transition), then
// destruction of nodes removed during the frame.
#pragma once

#include "engine/app/AppSettings.h"
#include "engine/core/Geometry.h"
#include "engine/input/Touch.h"

#include <atomic>
#include <memory>
#include <vector>

namespace engine {

class Node;
class Renderer;
class Scene;

struct Fade {
    float seconds = 0;             // 0: change at once
    Color3 color{0, 0, 0};         // the colour faded through
};

class Stage {
public:
    explicit Stage(Size designSize = AppSettings{}.designSize);
    ~Stage();
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    Size designSize() const { return designSize_; }
    float frameInterval() const { return frameInterval_; }
    void setFrameInterval(float seconds) { frameInterval_ = seconds; }

    // ---- view ----
    // The size in pixels of what the stage is shown on (the window's
    // drawable, the phone's screen), told by the shell wherever it learns it;
    // the design size until then (headless runs draw at design size).
    void setOutputSize(Size pixels) { outputSize_ = pixels; }
    Size outputSize() const { return outputSize_; }
    // How the design canvas is scaled onto the output: as large as it fits,
    // keeping its shape, so both factors are the same; 1 for an empty output.
    ViewScale viewScale() const;

    // ---- scenes ----
    void runWithScene(std::unique_ptr<Scene> scene);
    void replaceScene(std::unique_ptr<Scene> scene, Fade fade = {});
    void pushScene(std::unique_ptr<Scene> scene, Fade fade = {});
    void popScene();
    Scene* runningScene() const;
    // Bottom to top; the running scene last.
    std::vector<Scene*> sceneStack() const;
    bool inTransition() const;

    // ---- overlay ----
    // A node drawn above every scene and transition and stepped with them
    // (notices that must stay in view whatever scene runs); it takes no
    // touches. Replaces any earlier overlay; null removes it.
    Node* setOverlay(std::unique_ptr<Node> overlay);
    Node* overlay() const;

    // ---- frames ----
    // One frame of `dt` seconds. Does nothing while paused.
    void step(float dt);
    // Seconds of frames from now that are sure to change nothing on screen
    // (Node::quietSeconds of what runs); 0 while scenes change.
    double quietSeconds() const;
    void draw(Renderer& renderer);
    // Background: no frame updates, drawing or actions until resumed.
    void pause();
    void resume();
    bool isPaused() const { return paused_; }
    // Asks the shell to end the main loop. Safe from any thread: a phone
    // host may deliver its "app finished" callback on its own thread.
    void end() { ended_.store(true); }
    bool hasEnded() const { return ended_.load(); }
    long frameCount() const { return frames_; }

    // ---- input ----
    // Touches are ignored during scene transitions.
    void dispatchTouch(TouchPhase phase, Point designPoint, int touchId = 0);

    // Fixed-priority touch listeners are kept here; nodes register through
    // Node::addTouchListener.
    struct TouchRegistry;
    TouchRegistry& touchRegistry();

private:
    void drawScenes(Renderer& renderer);

    struct Impl;
    std::unique_ptr<Impl> impl_;
    Size designSize_;
    Size outputSize_;
    float frameInterval_ = 1.0f / 60;
    bool paused_ = false;
    std::atomic<bool> ended_{false};
    long frames_ = 0;
};

}  // namespace engine
