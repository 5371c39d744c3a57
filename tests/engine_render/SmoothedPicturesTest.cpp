// The pictures the renderer keeps smoothed: found again by picture, part and
// size, never past their budget, the least recently drawn going first.
#include "engine/render/SmoothedPictures.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

SmoothedPictures::Key sized(int width, int height, std::uint64_t texture = 1) {
    return {texture, 0, 0, 100, 50, width, height};
}

constexpr std::size_t kBytesOf10x10 = 10 * 10 * 4;

TEST(SmoothedPictures, WhatWasMadeIsFoundAgainByPicturePartAndSize) {
    SmoothedPictures kept(1 << 20);
    std::uint32_t* room = kept.make(sized(10, 10));
    ASSERT_NE(room, nullptr);
    room[0] = 0x12345678u;
    const std::uint32_t* found = kept.find(sized(10, 10));
    ASSERT_EQ(found, room);
    EXPECT_EQ(found[0], 0x12345678u);
    // Any other picture, part or size is another smoothing.
    SmoothedPictures::Key otherPart = sized(10, 10);
    otherPart.partX = 4;
    for (const SmoothedPictures::Key& other : {sized(11, 10), sized(10, 11), sized(10, 10, 2), otherPart}) {
        EXPECT_EQ(kept.find(other), nullptr);
    }
}

TEST(SmoothedPictures, TheLeastRecentlyDrawnMakeRoomWithinTheBudget) {
    SmoothedPictures kept(3 * kBytesOf10x10);
    kept.make(sized(10, 10, 1));
    kept.make(sized(10, 10, 2));
    kept.make(sized(10, 10, 3));
    ASSERT_NE(kept.find(sized(10, 10, 1)), nullptr);  // drawn again: the newest now
    kept.make(sized(10, 10, 4));
    EXPECT_EQ(kept.count(), 3u);
    EXPECT_LE(kept.bytes(), 3 * kBytesOf10x10);
    EXPECT_EQ(kept.find(sized(10, 10, 2)), nullptr) << "the least recently drawn went";
    EXPECT_NE(kept.find(sized(10, 10, 1)), nullptr);
    EXPECT_NE(kept.find(sized(10, 10, 3)), nullptr);
    EXPECT_NE(kept.find(sized(10, 10, 4)), nullptr);
}

TEST(SmoothedPictures, APictureBiggerThanTheBudgetOrEmptyIsNotKept) {
    SmoothedPictures kept(kBytesOf10x10);
    kept.make(sized(10, 10));
    EXPECT_EQ(kept.make(sized(11, 10)), nullptr);
    EXPECT_EQ(kept.make(sized(0, 10)), nullptr);
    EXPECT_NE(kept.find(sized(10, 10)), nullptr) << "what was kept stays";
}

TEST(SmoothedPictures, ADroppedPictureIsGoneAndItsBytesFree) {
    SmoothedPictures kept(1 << 20);
    kept.make(sized(10, 10));
    kept.drop(sized(10, 10));
    EXPECT_EQ(kept.find(sized(10, 10)), nullptr);
    EXPECT_EQ(kept.bytes(), 0u);
}

TEST(SmoothedPictures, APictureKeysThemBySerialThatNewPixelsRenew) {
    // A picture freed and another made at its address must never find the
    // first one's smoothings; nor a picture whose pixels were replaced.
    Texture first(nullptr, 4, 4, "first.png");
    Texture second(nullptr, 4, 4, "second.png");
    EXPECT_NE(first.serial(), second.serial());
    const std::uint64_t before = first.serial();
    first.adopt(nullptr);
    EXPECT_NE(first.serial(), before);
    EXPECT_NE(first.serial(), second.serial());
}

}  // namespace
}  // namespace engine
