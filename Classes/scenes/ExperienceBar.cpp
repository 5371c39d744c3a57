// The experience bar's pictures, its text and how full it is.
#include "scenes/ExperienceBar.h"

#include "app/GameManager.h"
#include "play/Progress.h"

#include "engine/app/Engine.h"
#include "engine/render/FrameCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace {

constexpr float kBarX = 80;
constexpr float kBarFromTop = 90;
constexpr float kTextFromTop = 150 - 8;
constexpr engine::Color3 kBlack{0, 0, 0};
// The fill's window is 52 high with round corners of 16: less than this
// many pixels of it would be lost under the glass's rim, so the first point
// of experience would not show at all.
constexpr float kLeastVisibleFill = 8;

engine::Sprite* addFrame(engine::Node& parent, const char* name, engine::Point at) {
    auto sprite = engine::Sprite::fromFrameName(name);
    sprite->setPosition(at);
    return parent.addChild(std::move(sprite));
}

}  // namespace

ExperienceBar::Look ExperienceBar::mainScene() { return {21, kNumberInk, true, true}; }

ExperienceBar::Look ExperienceBar::bonusStage() { return {22, kBlack, false, false}; }

std::unique_ptr<ExperienceBar> ExperienceBar::create(const Look& look) {
    auto bar = std::unique_ptr<ExperienceBar>(new ExperienceBar());
    if (!bar->init(look)) return nullptr;
    return bar;
}

bool ExperienceBar::init(const Look& look) {
    const engine::Point barAt{kBarX, GameManager::height() - kBarFromTop};
    const engine::Point textAt{kBarX, GameManager::height() - kTextFromTop};

    auto bar = std::make_unique<engine::ProgressBar>(engine::Engine::current().frames().frame("main_ui_EXP_2.png"),
                                                     engine::BarDirection::bottomToTop);
    bar->setPosition(barAt);
    // The empty glass below the fill keeps what lies behind the jar out of its window.
    addFrame(*this, "main_ui_EXP_glass.png", barAt);
    bar_ = addChild(std::move(bar));
    frame_ = addFrame(*this, "main_ui_EXP.png", barAt);
    if (look.awakeFrame) awakeFrame_ = addFrame(*this, "main_ui_EXP_3.png", barAt);
    if (look.plate) addFrame(*this, "main_ui_EXP_plate.png", textAt);

    auto text = std::make_unique<engine::Label>("1000/1000", GameManager::font(), look.textSize);
    text->setTextColor(look.ink);
    text->setPosition(textAt);
    text_ = addChild(std::move(text));
    return true;
}

void ExperienceBar::show(float experience, int goal) {
    char text[48];
    std::snprintf(text, sizeof text, "%d/%d", static_cast<int>(Progress::shownExperience(experience, goal)), goal);
    text_->setText(text);
    bar_->setPercentage(shownPercentage(Progress::barPercentage(experience, goal)));
}

float ExperienceBar::shownPercentage(float percentage) const {
    if (!(percentage > 0)) return 0;
    const float height = bar_->contentSize().height;
    if (height <= 0) return percentage;
    return std::max(percentage, kLeastVisibleFill / height * 100.0f);
}

void ExperienceBar::showAwake(bool awake) {
    if (!awakeFrame_) return;
    frame_->setVisible(!awake);
    awakeFrame_->setVisible(awake);
}
