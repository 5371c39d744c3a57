// The main scene as its tree dump shows it, for the in-process tests: its
// own state (the dump's "state": busy, awake, the share window, ...), and its
// parts found the way a script finds them, by class, tag or picture.
//
//   EXPECT_TRUE(mainscene::flag(*game, "busy"));
//   world.press(mainscene::menuOf(*game, "main_ui_menu.png"));
//   FoodLayer* food = mainscene::food(*game, 2);
#pragma once

#include "creature/CharacterLayer.h"
#include "creature/FoodLayer.h"
#include "dialogs/AdLayer.h"
#include "dialogs/AgreementLayer.h"
#include "dialogs/AlbumLayer.h"
#include "dialogs/BookLayer.h"
#include "dialogs/EndingLayer.h"
#include "dialogs/EvolutionLayer.h"
#include "dialogs/HelpLayer.h"
#include "dialogs/ItemLayer.h"
#include "dialogs/MenuLayer.h"
#include "dialogs/NarrationLayer.h"
#include "dialogs/NewsLayer.h"
#include "dialogs/ReviewLayer.h"
#include "dialogs/SelectLayer.h"
#include "dialogs/ShareLayer.h"
#include "dialogs/StoryLayer.h"
#include "scenes/BackgroundLayer.h"
#include "scenes/CountdownDigits.h"
#include "scenes/ExperienceBar.h"
#include "scenes/GameScene.h"
#include "scenes/MainDialogs.h"
#include "scenes/NativeAdCard.h"
#include "support/LiveTree.h"

#include "engine/core/Time.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <tuple>
#include <type_traits>
#include <variant>

namespace mainscene {

// The value `name` of the scene's dump state.
inline engine::NodeDescription::Value stateOf(const GameScene& scene, const std::string& name) {
    engine::NodeDescription description;
    scene.describe(description);
    for (const auto& [key, value] : description.state)
        if (key == name) return value;
    ADD_FAILURE() << "the main scene's dump has no state \"" << name << "\"";
    return false;
}

inline bool flag(const GameScene& scene, const std::string& name) {
    const auto value = stateOf(scene, name);
    const bool* found = std::get_if<bool>(&value);
    return found && *found;
}

inline std::int64_t number(const GameScene& scene, const std::string& name) {
    const auto value = stateOf(scene, name);
    const std::int64_t* found = std::get_if<std::int64_t>(&value);
    return found ? *found : -1;
}

inline double real(const GameScene& scene, const std::string& name) {
    const auto value = stateOf(scene, name);
    const double* found = std::get_if<double>(&value);
    return found ? *found : -1;
}

inline engine::UnixTime shareDeadline(const GameScene& scene) { return engine::UnixTime{number(scene, "shareDeadline")}; }

// ---- parts ----
inline FoodLayer* food(const GameScene& scene, int index) {
    return testsupport::taggedBelow<FoodLayer>(scene, GameScene::kFoodTag + index);
}
// The layer holding the six foods.
inline engine::Node* foodContainer(const GameScene& scene) {
    FoodLayer* first = food(scene, 0);
    return first ? first->parent() : nullptr;
}
inline CharacterLayer* character(const GameScene& scene) { return testsupport::firstOf<CharacterLayer>(scene); }
inline ExperienceBar* experienceBar(const GameScene& scene) { return testsupport::firstOf<ExperienceBar>(scene); }
inline CountdownDigits* shareCountdown(const GameScene& scene) { return testsupport::firstOf<CountdownDigits>(scene); }
inline BackgroundLayer* background(const GameScene& scene) { return testsupport::firstOf<BackgroundLayer>(scene); }
inline NativeAdCard* adCard(const GameScene& scene) { return testsupport::firstOf<NativeAdCard>(scene); }

// One of the dialogs over the main scene, by type.
template <class T>
T* dialog(const GameScene& scene) {
    return testsupport::firstOf<T>(scene);
}
// Every dialog, in the order the scene builds them.
inline std::array<engine::Node*, MainDialogs::kCount> dialogs(const GameScene& scene) {
    return std::apply(
        [&scene](auto*... none) {
            return std::array<engine::Node*, MainDialogs::kCount>{
                dialog<std::remove_pointer_t<decltype(none)>>(scene)...};
        },
        MainDialogs::Dialogs{});
}

// The first button at or below `root` showing `image`.
inline engine::Button* buttonShowing(const engine::Node& root, const std::string& image) {
    if (auto* button = dynamic_cast<engine::Button*>(const_cast<engine::Node*>(&root))) {
        engine::NodeDescription description;
        button->describe(description);
        if (description.image && *description.image == image) return button;
    }
    for (engine::Node* child : root.children())
        if (engine::Button* found = buttonShowing(*child, image)) return found;
    return nullptr;
}
// The menu of the main scene's button showing `image` ("main_ui_menu.png",
// "main_ui_EXP_up.png", "main_ui_share.png": pictures only the main scene's
// own buttons show).
inline engine::Menu* menuOf(const GameScene& scene, const std::string& image) {
    engine::Button* button = buttonShowing(scene, image);
    return button ? dynamic_cast<engine::Menu*>(button->parent()) : nullptr;
}
inline engine::Menu* expBigMenu(const GameScene& scene) { return menuOf(scene, "main_ui_EXP_up.png"); }
inline engine::Menu* mainMenu(const GameScene& scene) { return menuOf(scene, "main_ui_menu.png"); }
inline engine::Menu* shareMenu(const GameScene& scene) { return menuOf(scene, "main_ui_share.png"); }
// The layer the share offer shows in (its visibility is the offer's).
inline engine::Node* shareContainer(const GameScene& scene) {
    engine::Menu* menu = shareMenu(scene);
    return menu ? menu->parent() : nullptr;
}
// The white flash of a final form's evolution.
inline engine::Sprite* flash(const GameScene& scene) {
    return dynamic_cast<engine::Sprite*>(testsupport::showing(scene, "fadein.png"));
}
// The time until the next charge is back: the scene's one label of its own.
inline engine::Label* recoveryLabel(const GameScene& scene) {
    for (engine::Node* child : scene.children())
        if (auto* label = dynamic_cast<engine::Label*>(child)) return label;
    return nullptr;
}
inline engine::Sprite* recoveryPlate(const GameScene& scene) {
    return dynamic_cast<engine::Sprite*>(testsupport::showing(scene, "main_ui_timer.png"));
}

}  // namespace mainscene
