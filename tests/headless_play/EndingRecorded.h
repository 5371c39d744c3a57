// What the store holds after the ending of `finalForm` in a run of
// play-throughs answering 10, 11 and 12 in turn: the endings reached so far
// recorded and seen, and a new play-through at form 1 with doubled gains
// whose first story has been read.
#pragma once

#include "save/SaveKeys.h"

#include "engine/core/Value.h"

#include <gtest/gtest.h>

#include <string>

namespace play_test {

inline void expectEndingRecorded(const engine::Value& store, int finalForm) {
    auto value = [&store](const std::string& key) -> const engine::Value& { return store[key]["value"]; };
    for (int reached : {10, 11, 12}) {
        const bool expected = reached <= finalForm;
        EXPECT_EQ(value(SaveKeys::formReached(reached).key()).asBool(), expected)
            << SaveKeys::formReached(reached).key();
        EXPECT_EQ(value(SaveKeys::endingSeen(reached).key()).asBool(), expected) << SaveKeys::endingSeen(reached).key();
    }
    EXPECT_EQ(value(SaveKeys::form().key()).asInt(), 1);
    EXPECT_TRUE(value(SaveKeys::endingReached().key()).asBool());
    EXPECT_EQ(value(SaveKeys::chosenFinalForm().key()).asInt(), finalForm);
    EXPECT_TRUE(value(SaveKeys::storyShown(1).key()).asBool()) << "form 1's story showed again";
    EXPECT_FALSE(value(SaveKeys::storyShown(2).key()).asBool());
}

}  // namespace play_test
