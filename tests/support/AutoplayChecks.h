// What the saved state must hold right after an autoplay has evolved into a
// form and read its story: the form, an empty bar, every form up to it
// reached and its story shown, all foods present, one main scene all along.
// Shared by the in-process autoplay and the one through the built game.
#pragma once

#include "save/SaveKeys.h"

#include "engine/core/Time.h"
#include "engine/core/Value.h"

#include <gtest/gtest.h>

#include <string>

namespace play_script {

inline void expectStoreAfterEvolution(const engine::Value& store, int form, engine::UnixTime clockStart) {
    SCOPED_TRACE("after the evolution into form " + std::to_string(form));
    auto value = [&store](const std::string& key) -> const engine::Value& { return store[key]["value"]; };
    EXPECT_EQ(value(SaveKeys::form().key()).asInt(), form);
    EXPECT_EQ(value(SaveKeys::experience().key()).asReal(), 0.0);
    EXPECT_EQ(value(SaveKeys::mainSceneCount().key()).asInt(), 1) << "one main scene for the whole run";
    EXPECT_FALSE(value(SaveKeys::endingReached().key()).asBool());
    EXPECT_FALSE(value(SaveKeys::bonusEarned().key()).asBool());
    for (int reached = 1; reached <= 12; ++reached) {
        const bool expected = reached <= form;
        EXPECT_EQ(value(SaveKeys::formReached(reached).key()).asBool(), expected)
            << SaveKeys::formReached(reached).key();
        EXPECT_EQ(value(SaveKeys::storyShown(reached).key()).asBool(), expected) << SaveKeys::storyShown(reached).key();
    }
    for (int food = 0; food < 6; ++food)
        EXPECT_EQ(value(SaveKeys::foodReturn(food).key()).asInt(), 0) << "food " << food;
    EXPECT_GT(value(SaveKeys::latestFoodReturn().key()).asInt(), clockStart.seconds());
    EXPECT_FALSE(store[SaveKeys::formReached(13).key()].isDictionary());
}

}  // namespace play_script
