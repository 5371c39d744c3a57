// What the store holds after the ending of `finalForm` in a run of
// play-throughs answering 10, 11 and 12 in turn: the endings reached so far
// recorded and seen, and a new play-through at form 1 with doubled gains
// whose first story has been read.
#pragma once

#include "engine/core/Value.h"

#include <gtest/gtest.h>

#include <string>

namespace play_test {

inline void expectEndingRecorded(const engine::Value& store, int finalForm) {
    auto value = [&store](const std::string& key) -> const engine::Value& { return store[key]["value"]; };
    for (int reached : {10, 11, 12}) {
        const bool expected = reached <= finalForm;
        EXPECT_EQ(value("OTYR_" + std::to_string(reached)).asBool(), expected) << "OTYR_" << reached;
        EXPECT_EQ(value("OEASR_" + std::to_string(reached)).asBool(), expected) << "OEASR_" << reached;
    }
    EXPECT_EQ(value("O7ES").asInt(), 1);
    EXPECT_TRUE(value("OXXX").asBool());
    EXPECT_EQ(value("O67X").asInt(), finalForm);
    EXPECT_TRUE(value("OR12_1").asBool()) << "form 1's story showed again";
    EXPECT_FALSE(value("OR12_2").asBool());
}

}  // namespace play_test
