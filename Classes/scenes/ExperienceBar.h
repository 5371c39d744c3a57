// The experience bar of the main scene and the bonus stage: a bar filling
// upwards over the bar's frame, with "experience/goal" written below it. The
// bar and its text follow Progress: never more than the goal, and a goal of
// 0 shows a full bar; the least experience shows a sliver, and the jar's
// window is an empty glass, never what lies behind it. The main scene also swaps in the awake frame while the
// creature is awake, and sets its text on a plate.
//
//   ExperienceBar* bar = addChild(ExperienceBar::create(ExperienceBar::mainScene()), 3);
//   bar->show(Progress::experience(), goal);
#pragma once

#include "engine/core/Geometry.h"
#include "engine/scene/Scene.h"

#include <memory>

namespace engine {
class Label;
class ProgressBar;
class Sprite;
}  // namespace engine

class ExperienceBar : public engine::Layer {
public:
    // The main scene writes its numbers (this bar's and the charges'
    // countdown) in the warm brown the pictures outline with, on plates of
    // their own, so they read as part of the game.
    static constexpr engine::Color3 kNumberInk{90, 58, 42};

    // How one screen dresses the bar.
    struct Look {
        float textSize;
        engine::Color3 ink;
        bool plate;       // the text sits on a plate of its own
        bool awakeFrame;  // a second frame shows while the creature is awake
    };
    // The main scene: the numbers in the pictures' warm brown on a plate,
    // the awake frame ready.
    static Look mainScene();
    // The bonus stage: plain black numbers, no plate, never awake.
    static Look bonusStage();

    // The bar at its place in the top left corner; null when it cannot be built.
    static std::unique_ptr<ExperienceBar> create(const Look& look);

    // Shows `experience` against `goal`; any experience at all fills enough
    // of the jar to be seen.
    void show(float experience, int goal);
    // The awake frame instead of the plain one (main scene only).
    void showAwake(bool awake);

    const engine::Label& text() const { return *text_; }
    const engine::ProgressBar& bar() const { return *bar_; }

private:
    ExperienceBar() = default;
    bool init(const Look& look);
    // The bar's share for `percentage`: at least a sliver that can be seen
    // once it is above nothing.
    float shownPercentage(float percentage) const;

    engine::ProgressBar* bar_ = nullptr;
    engine::Sprite* frame_ = nullptr;
    engine::Sprite* awakeFrame_ = nullptr;
    engine::Label* text_ = nullptr;
};
