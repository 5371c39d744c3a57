// What the saved state must hold right after an autoplay has evolved into a
// form and read its story: the form, an empty bar, every form up to it
// reached and its story shown, all foods present, one main scene all along.
// Shared by the in-process autoplay and the one through the built game.
#pragma once

#include "engine/core/Time.h"
#include "engine/core/Value.h"

#include <gtest/gtest.h>

#include <string>

namespace play_script {

inline void expectStoreAfterEvolution(const engine::Value& store, int form, engine::UnixTime clockStart) {
    SCOPED_TRACE("after the evolution into form " + std::to_string(form));
    auto value = [&store](const std::string& key) -> const engine::Value& { return store[key]["value"]; };
    EXPECT_EQ(value("O7ES").asInt(), form);
    EXPECT_EQ(value("OUIK").asReal(), 0.0);
    EXPECT_EQ(value("NNNA").asInt(), 1) << "one main scene for the whole run";
    EXPECT_FALSE(value("OXXX").asBool());
    EXPECT_FALSE(value("OEDS").asBool());
    for (int reached = 1; reached <= 12; ++reached) {
        const bool expected = reached <= form;
        EXPECT_EQ(value("OTYR_" + std::to_string(reached)).asBool(), expected) << "OTYR_" << reached;
        EXPECT_EQ(value("OR12_" + std::to_string(reached)).asBool(), expected) << "OR12_" << reached;
    }
    for (int food = 0; food < 6; ++food) EXPECT_EQ(value("R8YU_" + std::to_string(food)).asInt(), 0) << "food " << food;
    EXPECT_GT(value("RTYI").asInt(), clockStart.seconds());
    EXPECT_FALSE(store["OTYR_13"].isDictionary());
}

}  // namespace play_script
