// Pictures have the sizes their screens expect: full-screen pictures cover
// the 640 x 960 canvas, pictures that take turns on one sprite share a size,
// buttons and cards fit the places the dialogs give them.
#include "ContentSupport.h"

namespace {

using content::Size;

Size sizeOrNone(const std::string& name) {
    auto size = content::sizeOf(name);
    return size ? *size : Size{};
}

TEST(PictureSize, FullScreenPicturesCoverTheCanvas) {
    std::vector<std::string> names = {"background/title2.png", "background/bg_bonus.png"};
    for (int form = 1; form <= 12; ++form) {
        char name[64];
        std::snprintf(name, sizeof name, "background/bg_%02d.png", form);
        names.push_back(name);
    }
    for (const char* scene : {"bg_end01", "bg_end02", "bg_end03", "bg_end04", "bg_end04_2"}) {
        names.push_back(std::string("Images/ending_scene/") + scene + ".png");
    }
    for (const auto& name : names) EXPECT_EQ(sizeOrNone(name), (Size{640, 960})) << name;
}

TEST(PictureSize, PicturesThatReplaceEachOtherShareTheirSize) {
    // Each row: pictures shown in turn on one sprite or button.
    const std::vector<std::vector<std::string>> groups = {
        {"main_ui_EXP.png", "main_ui_EXP_3.png"},
        {"main_ui_EXP_up.png", "main_ui_EXP_up_1.png", "main_ui_EXP_up_2.png", "main_ui_EXP_up_3.png"},
        {"btn_l_on.png", "btn_l_off.png"},
        {"btn_s_on.png", "btn_s_off.png"},
        {"end1on.png", "end1off.png", "end2on.png", "end2off.png", "end3on.png", "end3off.png", "end4on.png",
         "end4off.png"},
        {"on.png", "off.png"},
        {"web_arrow.png", "web_arrow_on.png", "web_arrow2.png", "web_arrow_on2.png"},
        {"pb_btn_left.png", "pb_btn_right.png"},
        {"bonus_count_0.png", "bonus_count_1.png", "bonus_count_5.png", "bonus_count_9.png"},
        {"item/item_bonus.png", "item/item_bonus_2.png"},
    };
    for (const auto& group : groups) {
        const Size first = sizeOrNone(group.front());
        EXPECT_GT(first.width, 0) << group.front();
        for (const auto& name : group) EXPECT_EQ(sizeOrNone(name), first) << name << " vs " << group.front();
    }
}

TEST(PictureSize, EveryFormKeepsOneSizeAndGrowsWithTheForms) {
    int previousHeight = 0;
    for (int form = 1; form <= 13; ++form) {
        char first[64];
        std::snprintf(first, sizeof first, "character/character_%02d_1.png", form);
        const Size standing = sizeOrNone(first);
        EXPECT_GT(standing.height, 0) << first;
        for (int variant = 2; variant <= (form == 10 ? 3 : 5); ++variant) {
            char name[64];
            std::snprintf(name, sizeof name, "character/character_%02d_%d.png", form, variant);
            EXPECT_EQ(sizeOrNone(name), standing) << name;
        }
        if (form <= 12) {
            EXPECT_GE(standing.height, previousHeight) << "form " << form << " is smaller than the one before";
            previousHeight = standing.height;
        }
    }
}

TEST(PictureSize, FoodsAreLargeEnoughToTouch) {
    for (int form = 1; form <= 12; ++form) {
        for (const char* suffix : {"", "_2"}) {
            char name[64];
            std::snprintf(name, sizeof name, "item/item_%02d%s.png", form, suffix);
            const Size size = sizeOrNone(name);
            EXPECT_GE(size.width, 64) << name;
            EXPECT_GE(size.height, 64) << name;
        }
    }
}

TEST(PictureSize, TheExperienceFillSitsInsideItsJar) {
    // The bar and the jar share their centre; the fill must not stick out.
    const Size jar = sizeOrNone("main_ui_EXP.png");
    const Size fill = sizeOrNone("main_ui_EXP_2.png");
    EXPECT_GT(fill.width, 0);
    EXPECT_LT(fill.width, jar.width);
    EXPECT_LT(fill.height, jar.height);
    // the label 52 below the jar's centre must stay clear of it
    EXPECT_LE(jar.height / 2, 52 - 11);
}

TEST(PictureSize, TheFlashCoversTheScreenAtTenTimesItsSize) {
    const Size flash = sizeOrNone("fadein.png");
    EXPECT_GE(flash.width * 10, 640);
    EXPECT_GE(flash.height * 10, 960);
}

TEST(PictureSize, CardsFitTheScreenAndHoldTheirCloseButtons) {
    struct Case {
        const char* card;
        int closeX;  // the close button's offset from the card's centre
        int closeY;
    };
    const Case cases[] = {
        {"popup_m.png", 260, 355}, {"popup_l.png", 270, 435}, {"popup_s.png", 260, 120}, {"endback.png", 270, 300}};
    for (const auto& c : cases) {
        const Size card = sizeOrNone(c.card);
        EXPECT_LE(card.width, 640) << c.card;
        EXPECT_LE(card.height, 960) << c.card;
        // the button's centre lies on the card, near its top right corner
        EXPECT_LE(c.closeX, card.width / 2) << c.card;
        EXPECT_LE(c.closeY, card.height / 2) << c.card;
        EXPECT_GE(c.closeX, card.width / 2 - 60) << c.card;
        EXPECT_GE(c.closeY, card.height / 2 - 60) << c.card;
    }
}

TEST(PictureSize, TheBookKeepsItsNewsButtonAndTitleRibbonInPlace) {
    // The book's card (popup_m) is centred; its dotted line runs 18 inside
    // its edge. The news button is centred 230 right of the card's centre,
    // the title ribbon on the centre.
    const Size card = sizeOrNone("popup_m.png");
    const Size news = sizeOrNone("pb_news.png");
    const Size ribbon = sizeOrNone("pb_tittle.png");
    ASSERT_GT(news.width, 0);
    ASSERT_GT(ribbon.width, 0);
    EXPECT_LE(230 + news.width / 2, card.width / 2 - 18) << "the news button runs past the card's dotted line";
    EXPECT_LE(ribbon.width, 640) << "the ribbon runs off the screen";
    // Where the titles start on it, and that they end before its sparkles,
    // the text check measures.
}

TEST(PictureSize, RowsAndPagesFitTheirCards) {
    const Size menu = sizeOrNone("popup_l.png");
    const Size row = sizeOrNone("menu_btn_1.png");
    // seven rows 105 apart, centred, with room between them
    EXPECT_LT(row.height, 105);
    EXPECT_LE(6 * 105 + row.height, menu.height);
    EXPECT_EQ(sizeOrNone("menu_btn_7.png"), row) << "the item row is drawn like the others";
    EXPECT_LE(row.width, menu.width);

    const Size album = sizeOrNone("endback.png");
    const Size ending = sizeOrNone("end1on.png");
    EXPECT_LE(ending.height, 110);
    EXPECT_LE(ending.width, album.width);

    const Size page = sizeOrNone("popup_m.png");
    for (int i = 1; i <= 4; ++i) {
        const Size help = sizeOrNone("help/help_" + std::to_string(i) + ".png");
        EXPECT_GT(help.width, 0) << i;
        EXPECT_LE(help.width, page.width) << "help page " << i;
        EXPECT_LE(help.height, page.height) << "help page " << i;
    }

    const Size answer = sizeOrNone("btn_end.png");
    EXPECT_LE(answer.height, 70) << "answers stand 70 apart";
    const Size digit = sizeOrNone("bonus_count_0.png");
    EXPECT_LE(digit.width, 32) << "the bonus stage's digits stand 30 apart";
}

}  // namespace
