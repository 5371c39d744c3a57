// The album: rows rebuilt from the endings seen at every opening, locked
// rows that cannot be pressed, replays of the seen ones, and the close that
// follows a replay.
#include "MenusWorld.h"
#include "app/Events.h"

#include "dialogs/AlbumLayer.h"
#include "save/SaveKeys.h"

namespace menus_test {
namespace {

// Opens the album by event and inspects the rows it builds from the saved endings. see() only
// writes the save, so a change shows up at the next open(), which replaces the rows. Pressing an
// unlocked row posts the narration's name and locks the album's menus. The end of that narration
// then closes the album, and another opening unlocks it. The close button takes the slower way,
// with a pause before its event.
class AlbumTest : public ::testing::Test {
protected:
    void SetUp() override {
        album = world.show(AlbumLayer::create());
        ASSERT_NE(album, nullptr);
    }
    void see(const std::vector<int>& forms) {
        for (int form : forms) SaveKeys::endingSeen(form).set(true);
    }
    void open() {
        world.post(Events::openAlbum);
        world.step();
    }
    // Gives null when the row has no menu or its first child is not a button, so tests can assert
    // on it before use.
    engine::Button* rowButton(int row) const {
        engine::Menu* menu = album->rowMenu(row);
        return menu ? dynamic_cast<engine::Button*>(menu->children().front()) : nullptr;
    }

    World world;
    AlbumLayer* album = nullptr;
};

struct SeenRow {
    const char* name;
    std::vector<int> seen;
    std::vector<const char*> images;
};

class AlbumRows : public AlbumTest, public ::testing::WithParamInterface<SeenRow> {};

TEST_P(AlbumRows, SeenEndingsUnlockTheirRowsAndAllThreeTheLast) {
    see(GetParam().seen);
    open();
    EXPECT_TRUE(album->isVisible());
    for (int row = 0; row < AlbumLayer::kRowCount; ++row) {
        ASSERT_NE(rowButton(row), nullptr);
        const std::string image = GetParam().images[static_cast<std::size_t>(row)];
        EXPECT_EQ(imageOf(*rowButton(row)), image) << row;
        // The expected state is read from the image name: "end1on.png" contains "on.png", while
        // "end1off.png" does not.
        const bool unlocked = image.find("on.png") != std::string::npos;
        EXPECT_EQ(rowButton(row)->isEnabled(), unlocked) << row;
        // Rows go down the screen in steps of 110: 680, 570, 460 and 350.
        EXPECT_EQ(album->rowMenu(row)->position(), (engine::Point{320, 680 - 110.0f * row})) << row;
    }
}

// Rows 0 to 2 stand for the endings of forms 10, 11 and 12. Row 3 unlocks only with all three, so
// two seen endings leave it off.
INSTANTIATE_TEST_SUITE_P(
    Cases, AlbumRows,
    ::testing::Values(SeenRow{"none", {}, {"end1off.png", "end2off.png", "end3off.png", "end4off.png"}},
                      SeenRow{"forms_10_and_12", {10, 12}, {"end1on.png", "end2off.png", "end3on.png", "end4off.png"}},
                      SeenRow{"all_three", {10, 11, 12}, {"end1on.png", "end2on.png", "end3on.png", "end4on.png"}}),
    [](const ::testing::TestParamInfo<SeenRow>& param) { return std::string(param.param.name); });

TEST_F(AlbumTest, WithNothingSeenOnlyTheCloseButtonWorks) {
    open();
    // Drops the opening event, so the list must stay empty while the locked rows are tapped.
    world.clearEvents();
    for (int row = 0; row < AlbumLayer::kRowCount; ++row) world.tapNode(*rowButton(row));
    EXPECT_TRUE(world.events().empty());
    world.press(album->closeMenu());
    // After about 0.1 s the pause is still running. The event comes within the next 0.2 s.
    world.step(framesOf(0.1));
    EXPECT_EQ(world.count("CLOSEALBUM"), 0);
    world.stepSeconds(0.2);
    EXPECT_EQ(world.eventNames(), std::vector<std::string>{"CLOSEALBUM"});
    EXPECT_FALSE(album->isVisible());
}

TEST_F(AlbumTest, EveryOpeningLeavesExactlyFourRowsFromTheEndingsSeenSinceTheLast) {
    open();
    see({11});
    // Opened again without closing, so the rows of the first opening are still there and have to
    // be replaced.
    open();
    world.step();  // rows removed during a frame go at its end
    int rows = 0;
    for (engine::Node* child : album->children())
        rows += child->tag() >= AlbumLayer::kRowMenuTag && child->tag() < AlbumLayer::kRowMenuTag + 4 ? 1 : 0;
    EXPECT_EQ(rows, 4);
    EXPECT_EQ(imageOf(*rowButton(1)), "end2on.png");
}

struct ReplayRow {
    const char* name;
    int row;
    const char* narration;
};

class AlbumReplay : public AlbumTest, public ::testing::WithParamInterface<ReplayRow> {};

TEST_P(AlbumReplay, ASeenRowReplaysItsNarrationOverTheAlbum) {
    see({10, 11, 12});
    open();
    world.clearEvents();
    world.tapNode(*rowButton(GetParam().row));
    ASSERT_EQ(world.eventNames(), std::vector<std::string>{"OPENALBUMNARRATION"});
    // The first three rows send their form number as text, and the last one sends "Ending".
    EXPECT_EQ(world.stringPayloadOf("OPENALBUMNARRATION"), GetParam().narration);
    EXPECT_TRUE(album->isVisible()) << "the narration covers the album";
    EXPECT_FALSE(album->isMenuEnabled());
    for (int row = 0; row < AlbumLayer::kRowCount; ++row) EXPECT_FALSE(album->rowMenu(row)->isEnabled());
    // The same row is tapped while locked. A second event here would start the narration twice.
    world.tapNode(*rowButton(GetParam().row));
    EXPECT_EQ(world.count("OPENALBUMNARRATION"), 1) << "locked until the next opening";
}

INSTANTIATE_TEST_SUITE_P(Cases, AlbumReplay,
                         ::testing::Values(ReplayRow{"form_10", 0, "10"}, ReplayRow{"form_11", 1, "11"},
                                           ReplayRow{"form_12", 2, "12"}, ReplayRow{"grand", 3, "Ending"}),
                         [](const ::testing::TestParamInfo<ReplayRow>& param) {
                             return std::string(param.param.name);
                         });

TEST_F(AlbumTest, TheEndOfAReplayClosesTheAlbumWithoutAPause) {
    see({10});
    open();
    world.tapNode(*rowButton(0));
    // Clears the replay's own events, so the list below holds just the end of the narration and
    // what follows from it.
    world.clearEvents();
    world.post(Events::closeAlbumNarration);
    world.step();
    // Both events arrive within one frame and in this order. The narration has already covered the
    // album, and this path skips the pause that the close button has.
    EXPECT_EQ(world.eventNames(), (std::vector<std::string>{"CLOSEALBUMNARRATION", "CLOSEALBUM"}));
    EXPECT_FALSE(album->isVisible());
    open();
    EXPECT_TRUE(album->rowMenu(0)->isEnabled()) << "the next opening unlocks it again";
}

}  // namespace
}  // namespace menus_test
