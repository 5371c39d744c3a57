// Every name in the content catalog is in the built content tree: the sheet,
// its frames, the picture files, the sounds, the font and the lists.
#include "ContentSupport.h"

#include <iterator>
#include <set>

namespace {

// Checks the catalog against the built content tree and against itself. Entries that stand for
// files are looked up in the tree, frames are looked up in the parsed sheet, and the names each
// format expands to must be catalog entries too. The remaining tests examine the content itself:
// the rectangles of the sheet, and two fonts with the licence texts beside them. The sheet tests
// stop at once when the sheet reports a problem, as its frames would then prove nothing.
const char* kindName(ContentKind kind) {
    switch (kind) {
        case ContentKind::Sheet: return "sprite sheet";
        case ContentKind::Frame: return "sheet frame";
        case ContentKind::Image: return "picture";
        case ContentKind::Music: return "music";
        case ContentKind::Effect: return "effect";
        case ContentKind::Font: return "font";
        case ContentKind::List: return "list";
    }
    // Reached only by a value that matches no case. There is no default label, so the compiler can
    // warn when a new kind is left out of the switch.
    return "?";
}

TEST(ContentCatalog, EveryFileNameIsInTheBuiltTree) {
    for (const auto& entry : ContentCatalog::names()) {
        // A frame is a region of the sheet and has no file of its own; the next test looks it up
        // there.
        if (entry.kind == ContentKind::Frame) continue;
        EXPECT_TRUE(content::find(entry.name)) << "the " << kindName(entry.kind) << " \"" << entry.name
                                               << "\" is missing from " << content::root();
    }
}

TEST(ContentCatalog, EveryFrameIsInTheSheet) {
    const auto& sheet = content::sheet();
    ASSERT_TRUE(sheet.problem.empty()) << sheet.problem;
    for (const auto& name : ContentCatalog::namesOf(ContentKind::Frame)) {
        EXPECT_TRUE(sheet.frames.count(name)) << "the frame \"" << name << "\" is missing from image.plist";
    }
}

TEST(ContentCatalog, EveryFormatExpandsToCatalogNames) {
    std::set<std::string> known;
    for (const auto& entry : ContentCatalog::names()) known.insert(entry.name);
    for (const auto& format : ContentCatalog::formats()) {
        // An empty expansion would let the loop below pass without checking a single name.
        EXPECT_FALSE(format.names.empty()) << format.format;
        for (const auto& name : format.names) {
            EXPECT_TRUE(known.count(name)) << format.format << " gives \"" << name << "\", which the catalog lacks";
        }
    }
}

TEST(ContentCatalog, FormatsExpandAsTheCodeBuildsThem) {
    struct Case {
        const char* format;
        const char* first;
        const char* last;
        std::size_t count;
    };
    // Counts and end points together pin each expansion, order included. For the character
    // pictures, 13 forms of five would make 65, but form ten stops at three, which leaves 63.
    const Case cases[] = {
        {"character/character_%02d%s.png", "character/character_01_1.png", "character/character_13_5.png", 63},
        {"%sitem_%s%d%s.png", "item/item_01.png", "item/item_12_2.png", 24},
        {"bonus_count_%d.png", "bonus_count_0.png", "bonus_count_9.png", 10},
        {"main_ui_EXP_up_%d.png", "main_ui_EXP_up_1.png", "main_ui_EXP_up_3.png", 3},
        {"%sStorys.plist", "Lists/Storys.plist", "Lists/Storys.plist", 1},
        {"pb_s_%s.png", "pb_s_twitter.png", "pb_s_LINE.png", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        const ContentFormat* found = nullptr;
        for (const auto& format : ContentCatalog::formats()) {
            if (format.format == c.format) found = &format;
        }
        ASSERT_NE(found, nullptr);
        // Must stop the case on failure: the expected counts are all above zero, so getting past
        // this line also makes front() and back() valid.
        ASSERT_EQ(found->names.size(), c.count);
        EXPECT_EQ(found->names.front(), c.first);
        EXPECT_EQ(found->names.back(), c.last);
    }
}

TEST(ContentCatalog, FormTenHasOnlyThreePicturesOfItsOwn) {
    auto images = ContentCatalog::namesOf(ContentKind::Image);
    std::set<std::string> names(images.begin(), images.end());
    EXPECT_TRUE(names.count("character/character_10_3.png"));
    EXPECT_FALSE(names.count("character/character_10_4.png"));
    EXPECT_TRUE(names.count("character/character_13_5.png")) << "the bonus costume needs all five pictures";
}

TEST(SpriteSheet, FramesLieInsideTheSheetAndNeverOverlap) {
    const auto& sheet = content::sheet();
    ASSERT_TRUE(sheet.problem.empty()) << sheet.problem;
    // Copied into a vector so that pairs can be picked by index below.
    std::vector<std::pair<std::string, content::Rect>> frames(sheet.frames.begin(), sheet.frames.end());
    for (const auto& [name, r] : frames) {
        EXPECT_GT(r.w, 0) << name;
        EXPECT_GT(r.h, 0) << name;
        EXPECT_GE(r.x, 0) << name;
        EXPECT_GE(r.y, 0) << name;
        // The right edge is exclusive and may equal the sheet's width: a frame 10 wide at x = 90
        // just fits a sheet of 100.
        EXPECT_LE(r.x + r.w, sheet.size.width) << name;
        EXPECT_LE(r.y + r.h, sheet.size.height) << name;
    }
    for (std::size_t i = 0; i < frames.size(); ++i) {
        // Starting after i visits each pair once and never compares a frame with itself.
        for (std::size_t j = i + 1; j < frames.size(); ++j) {
            const auto& a = frames[i].second;
            const auto& b = frames[j].second;
            // Two frames are apart when, on either axis, one ends at or before the start of the
            // other. Touching is allowed: x = 0 with width 10 ends at 10, where a neighbour may
            // begin.
            bool apart = a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
            EXPECT_TRUE(apart) << frames[i].first << " overlaps " << frames[j].first;
        }
    }
}

TEST(Font, IsATrueTypeFontWithItsLicenceBeside) {
    auto font = content::find("fonts/arial.ttf");
    ASSERT_TRUE(font);
    std::ifstream in(*font, std::ios::binary);
    // Zeroed first, so a file shorter than four bytes is compared as zeros and not as leftover
    // memory.
    char magic[4] = {};
    in.read(magic, 4);
    // These four bytes open a TrueType file. The length is given because the text begins with a
    // zero byte, at which an ordinary C string would already end.
    EXPECT_EQ(std::string(magic, 4), std::string("\0\1\0\0", 4)) << "not a TrueType font";
    // The licence travels with the font in full, not as a pointer to a file
    // of the machine it was built on.
    const auto licence = font->parent_path() / "LICENSE-MotoyaLMaruberi.txt";
    ASSERT_TRUE(content::fs::exists(licence));
    std::ifstream licenceIn(licence);
    const std::string text{std::istreambuf_iterator<char>(licenceIn), std::istreambuf_iterator<char>()};
    EXPECT_NE(text.find("Motoya"), std::string::npos);
    EXPECT_NE(text.find("TERMS AND CONDITIONS FOR USE, REPRODUCTION, AND DISTRIBUTION"), std::string::npos);
    // The heading and the closing line are both required, so a licence cut short fails.
    EXPECT_NE(text.find("END OF TERMS AND CONDITIONS"), std::string::npos);
    EXPECT_EQ(text.find("/usr/share/"), std::string::npos);
}

TEST(Font, TheLatinFaceIsATrueTypeFontWithItsLicenceBeside) {
    auto font = content::find("fonts/latin.ttf");
    ASSERT_TRUE(font);
    std::ifstream in(*font, std::ios::binary);
    char magic[4] = {};
    in.read(magic, 4);
    EXPECT_EQ(std::string(magic, 4), std::string("\0\1\0\0", 4)) << "not a TrueType font";
    const auto licence = font->parent_path() / "LICENSE-Comfortaa.txt";
    ASSERT_TRUE(content::fs::exists(licence));
    std::ifstream licenceIn(licence);
    const std::string text{std::istreambuf_iterator<char>(licenceIn), std::istreambuf_iterator<char>()};
    EXPECT_NE(text.find("Reserved Font Name \"Comfortaa\""), std::string::npos);
    EXPECT_NE(text.find("SIL OPEN FONT LICENSE Version 1.1"), std::string::npos);
    // Words from the end of the licence, which a shortened copy would lack.
    EXPECT_NE(text.find("OTHER DEALINGS IN THE FONT SOFTWARE."), std::string::npos);
    EXPECT_EQ(text.find("/usr/share/"), std::string::npos);
}

}  // namespace
