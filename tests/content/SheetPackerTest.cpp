// The sheet packer of the content build: frames never overlap and stay inside
// the sheet, bad frames fail with their name, and the list it writes is read
// back by the game's property-list reader with the same rectangles.
#include "SheetList.h"
#include "ShelfPacker.h"

#include "engine/content/PropertyList.h"

#include <gtest/gtest.h>

namespace {

using sheetpack::Placement;

// Two rectangles are apart once one ends at or before the start of the other on either axis. The
// `<=` lets them share an edge: a frame at x 2 with width 20 and one at x 22 pass.
bool apart(const Placement& a, const Placement& b) {
    return a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
}

TEST(SheetPacker, PlacesEveryFrameInsideTheSheetWithoutOverlap) {
    std::vector<Placement> items;
    // Plain arithmetic gives mixed sizes that repeat on every run: frame 1 is 57 by 63, and none
    // exceeds 319 by 209, so each fits the 1024 sheet on its own.
    for (int i = 0; i < 40; ++i) items.push_back({"f" + std::to_string(i) + ".png", 20 + (i * 37) % 300, 10 + (i * 53) % 200});
    auto result = sheetpack::pack(items, 1024, 2);
    ASSERT_TRUE(result.ok) << result.error;
    // The loop reads both lists by one index, so a difference in length has to stop the test here.
    ASSERT_EQ(result.placements.size(), items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        const auto& p = result.placements[i];
        EXPECT_EQ(p.name, items[i].name) << "placements keep the given order";
        EXPECT_GE(p.x, 2);
        EXPECT_GE(p.y, 2);
        EXPECT_LE(p.x + p.width + 2, result.sheetWidth);
        EXPECT_LE(p.y + p.height + 2, result.sheetHeight);
        // Checking only against earlier frames covers each of the 780 pairs once.
        for (std::size_t j = 0; j < i; ++j) EXPECT_TRUE(apart(p, result.placements[j])) << p.name;
    }
    EXPECT_EQ(result.sheetHeight % 4, 0);
}

TEST(SheetPacker, RefusesFramesItCannotPlaceAndNamesThem) {
    struct Case {
        Placement item;
        const char* says;
    };
    // With 2 pixels kept at both sides, a 1024 sheet has room for 1024 - 2 - 2 = 1020, so 1021 is
    // the first width too many.
    const Case cases[] = {
        {{"wide.png", 1021, 10}, "wide.png"},
        {{"empty.png", 0, 10}, "empty.png"},
        {{"flat.png", 10, 0}, "flat.png"},
    };
    for (const auto& c : cases) {
        // A good frame comes first, so one bad frame must fail the whole pack and the error has to
        // pick out the right name.
        auto result = sheetpack::pack({{"fine.png", 10, 10}, c.item}, 1024, 2);
        EXPECT_FALSE(result.ok) << c.says;
        EXPECT_NE(result.error.find(c.says), std::string::npos) << result.error;
    }
    EXPECT_TRUE(sheetpack::pack({{"exact.png", 1020, 10}}, 1024, 2).ok) << "a frame exactly as wide as the room fits";
}

TEST(SheetPacker, TheListItWritesReadsBackWithTheSameRectangles) {
    // The ampersand has to be escaped in the XML and come back as the same key, or the lookup by
    // name below finds no frame.
    auto result = sheetpack::pack({{"b & c.png", 30, 40}, {"a.png", 50, 20}}, 256, 2);
    ASSERT_TRUE(result.ok);
    const std::string xml = sheetpack::sheetListXml("image.png", result.placements);
    engine::PropertyListError error;
    auto root = engine::parsePropertyList(xml, "image.plist", &error);
    ASSERT_TRUE(root) << error.message;
    EXPECT_EQ((*root)["texture"].asString(), "image.png");
    for (const auto& p : result.placements) {
        const auto& frame = (*root)["frames"][p.name];
        ASSERT_TRUE(frame.isDictionary()) << p.name;
        EXPECT_EQ(frame["x"].asInt(), p.x) << p.name;
        EXPECT_EQ(frame["y"].asInt(), p.y) << p.name;
        EXPECT_EQ(frame["w"].asInt(), p.width) << p.name;
        EXPECT_EQ(frame["h"].asInt(), p.height) << p.name;
    }
}

}  // namespace
