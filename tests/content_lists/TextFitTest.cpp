// The texts of every language fit the boxes the dialogs give them, laid out
// with the game's own font and line breaking: a story page in its card, a
// form's whole news on the news card, a profile in the book, bubble texts in
// their bubbles, button captions on their buttons, narration lines without
// wrapping. Each failure names the list, the entry and the text.
#include "ListSupport.h"

#include "engine/content/PropertyList.h"
#include "engine/content/ResourceLocator.h"
#include "engine/render/FontCache.h"
#include "engine/render/TextLayout.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr const char* kFont = "fonts/arial.ttf";
constexpr float kScreenHeight = 960;
// The story card's text starts level with the picture's top; five lines
// of it end above the next button.
constexpr std::size_t kStoryPageLines = 5;
// Captions keep a little air at both ends of their button.
constexpr float kButtonMargin = 16;

struct Layout {
    std::size_t lines = 0;
    float width = 0;   // widest line
    float height = 0;  // lines times the font's line step
};

class TextFit : public ::testing::TestWithParam<lists::Language> {
protected:
    void SetUp() override {
        locator_.setSearchPaths({"Images"});
        if (!locator_.find(kFont)) GTEST_SKIP() << kFont << " is not built in " << POMEREL_RESOURCES;
        fonts_ = std::make_unique<engine::FontCache>(locator_);
    }

    // The list `file` ("News.plist") of the language under test.
    std::string list(const std::string& file) const { return lists::in(GetParam(), file); }
    const engine::Value& entry(const std::string& file, std::string_view path) const {
        return lists::entry(list(file), path);
    }
    std::string word(const std::string& key) const { return entry("Words.plist", key).asString(); }

    // `boxWidth` 0 lays the text out as a label without a box: only its own
    // line breaks start new lines.
    Layout layout(const std::string& text, float size, float boxWidth) {
        engine::Font* font = fonts_->font(kFont, size);
        Layout result;
        if (!font) {
            ADD_FAILURE() << "cannot open " << kFont;
            return result;
        }
        auto measure = [font](std::string_view line) { return font->textWidth(line); };
        auto lines = engine::TextLayout::breakLines(text, boxWidth, measure);
        result.lines = lines.size();
        for (const auto& line : lines) result.width = std::max(result.width, font->textWidth(line));
        result.height = font->lineStep() * static_cast<float>(lines.size());
        return result;
    }

    void expectInBox(const std::string& what, const std::string& text, float size, float boxWidth, float boxHeight) {
        Layout laid = layout(text, size, boxWidth);
        EXPECT_LE(laid.width, boxWidth) << what << " is wider than its box: " << text;
        EXPECT_LE(laid.height, boxHeight) << what << " needs " << laid.lines << " lines, more than its box of "
                                          << boxHeight << " holds: " << text;
    }

    void expectWithin(const std::string& what, const std::string& text, float size, float width) {
        Layout laid = layout(text, size, 0);
        EXPECT_LE(laid.width, width) << what << " (" << laid.width << " wide) is wider than " << width << ": " << text;
    }

    // Width of a sheet frame, or 0 when the sheet is not built yet.
    float frameWidth(const std::string& frame) {
        auto sheet = locator_.find("image.plist");
        if (!sheet) return 0;
        auto root = engine::readPropertyListFile(*sheet);
        if (!root) return 0;
        return static_cast<float>((*root)["frames"][frame]["w"].asReal());
    }

    float frameHeight(const std::string& frame) {
        auto sheet = locator_.find("image.plist");
        if (!sheet) return 0;
        auto root = engine::readPropertyListFile(*sheet);
        if (!root) return 0;
        return static_cast<float>((*root)["frames"][frame]["h"].asReal());
    }

    engine::ResourceLocator locator_{POMEREL_RESOURCES};
    std::unique_ptr<engine::FontCache> fonts_;
};

// `text` with its "%s" filled in, as the game shows it.
std::string filled(std::string text, const std::string& with) {
    const auto slot = text.find("%s");
    if (slot != std::string::npos) text.replace(slot, 2, with);
    return text;
}

// A page sits beside the story picture, or alone when the story has none.
void storyPageBox(const engine::Value& icon, float& size, float& width, float& height) {
    bool withPicture = !icon.asString().empty();
    size = withPicture ? 27.0f : 33.0f;
    width = withPicture ? 400.0f : 620.0f;
    height = withPicture ? 300.0f : 200.0f;
}

INSTANTIATE_TEST_SUITE_P(Languages, TextFit, ::testing::ValuesIn(testsupport::languages()),
                         testsupport::LanguageName());

TEST_P(TextFit, TheFontMeasuresBothScriptsSoTheChecksBelowMeanSomething) {
    // A font without the glyphs would measure every text as nothing and let
    // everything "fit"; a breaker that cut inside words would make English
    // fit where it does not.
    Layout two = layout("ポメ", 30, 0);
    EXPECT_GT(two.width, 40.0f);
    EXPECT_LT(two.width, 80.0f);
    EXPECT_EQ(layout("ふわふわのまるい子。さわると、ほんのりあたたかい。", 27, 400).lines, 2u);
    Layout pome = layout("Pome", 30, 0);
    EXPECT_GT(pome.width, 40.0f);
    EXPECT_LT(pome.width, 120.0f);
    // English breaks at spaces only.
    engine::Font* font = fonts_->font(kFont, 27);
    ASSERT_NE(font, nullptr);
    auto measure = [font](std::string_view text) { return font->textWidth(text); };
    const float twoWords = font->textWidth("fluffy and") + 2;
    EXPECT_EQ(engine::TextLayout::breakLines("fluffy and round", twoWords, measure),
              (std::vector<std::string>{"fluffy and", "round"}));
}

TEST_P(TextFit, EveryStoryPageFitsItsCard) {
    for (const auto& form : lists::formKeys()) {
        float size = 0, width = 0, height = 0;
        storyPageBox(entry("Storys.plist", form + "/Icon"), size, width, height);
        const auto& pages = entry("News.plist", form + "/Texts").asArray();
        for (std::size_t page = 0; page < pages.size(); ++page) {
            const std::string what = list("News.plist") + " form " + form + " page " + std::to_string(page);
            expectInBox(what, pages[page].asString(), size, width, height);
            // The box reaches below the card's next button; a page stays above it.
            EXPECT_LE(layout(pages[page].asString(), size, width).lines, kStoryPageLines)
                << what << " runs into the next button: " << pages[page].asString();
        }
    }
}

TEST_P(TextFit, EveryFormsWholeNewsFitsTheNewsCard) {
    for (const auto& form : lists::formKeys()) {
        // The card puts two line breaks before every page.
        std::string text;
        for (const auto& page : entry("News.plist", form + "/Texts").asArray()) text += "\n\n" + page.asString();
        expectInBox(list("News.plist") + " news of form " + form, text, 26, 480, 700);
        expectInBox(list("News.plist") + " news headline of form " + form, entry("News.plist", form + "/Title").asString(),
                    32, 580, 200);
    }
}

TEST_P(TextFit, EveryBookPageFits) {
    for (const auto& form : lists::formKeys()) {
        const auto& story = entry("Storys.plist", form);
        const std::string where = list("Storys.plist") + " ";
        expectInBox(where + "book profile of form " + form, story["Text"].asString(), 28, 500, 120);
        expectInBox(where + "book name of form " + form, story["Title"].asString(), 32, 580, 200);
        // The evolution card shows the name on its white panel, 580 wide.
        expectWithin(where + "evolution card name of form " + form, story["Title"].asString(), 32, 560);
    }
}

TEST_P(TextFit, TheQuestionPagesFitTheirCard) {
    float size = 0, width = 0, height = 0;
    storyPageBox(entry("Selects.plist", "9/Icon"), size, width, height);
    if (width == 620.0f) width = 600.0f;  // the question's wide text is a little narrower
    const auto& pages = entry("Selects.plist", "9/Texts").asArray();
    for (std::size_t page = 0; page < pages.size(); ++page) {
        const std::string what = list("Selects.plist") + " question intro page " + std::to_string(page);
        expectInBox(what, pages[page].asString(), size, width, height);
        EXPECT_LE(layout(pages[page].asString(), size, width).lines, kStoryPageLines)
            << what << " runs into the next button: " << pages[page].asString();
    }
    expectWithin(list("Questions.plist") + " the question", entry("Questions.plist", "9/Question").asString(), 30, 560);
}

TEST_P(TextFit, BubbleAndCardTextsFitTheirBoxes) {
    const std::string words = list("Words.plist") + " ";
    expectInBox(words + "review bubble", word("review"), 24, 354, 300);
    expectInBox(words + "share bubble", word("Share"), 30, 350, 200);
    expectInBox(words + "ad bubble", word("Ad"), 25, 360, 200);
    expectWithin(words + "evolution message", word("Evolution"), 25, 580);
    expectWithin(words + "share hint", word("ShareButtom"), 25, 580);
    // The desktop's card of the web page: title and note in 540 × 120 boxes.
    expectInBox(words + "web page title", word("WebTitle"), 36, 540, 120);
    expectInBox(words + "web page note", word("WebNote"), 24, 540, 120);
    // The item card: its hint across the card's white panel, the count below.
    expectWithin(words + "item hint", word("ItemHint"), 36, 560);
    std::string count = word("ItemCount");
    if (auto slot = count.find("%d"); slot != std::string::npos) count.replace(slot, 2, "99");
    expectWithin(words + "item count", count, 30, 560);
    // The save notice across the top of the window, with a long reason.
    expectWithin(words + "save notice", word("SaveFailed"), 22, 620);
}

TEST_P(TextFit, EveryTipFitsTheNativeAdFrame) {
    // The tip fills the frame's inner box, 22 in from every edge, at size 17.
    const float width = frameWidth("najimase.png");
    const float height = frameHeight("najimase.png");
    if (width <= 0) GTEST_SKIP() << "the sheet frame najimase.png is not built yet";
    const auto& tips = entry("Words.plist", "AdTips").asArray();
    for (std::size_t tip = 0; tip < tips.size(); ++tip) {
        expectInBox(list("Words.plist") + " tip " + std::to_string(tip), tips[tip].asString(), 17, width - 44,
                    height - 44);
    }
}

TEST_P(TextFit, ButtonCaptionsFitTheirButtons) {
    struct Caption {
        std::string what;
        std::string text;
        float size;
        std::string frame;
    };
    std::vector<Caption> captions = {
        {"diary caption", word("Diary"), 28, "btn_s_on.png"},
        {"next caption", word("Next"), 28, "btn_s_on.png"},
        {"review button", word("review_btn"), 35, "btn_l_on.png"},
        {"dismiss button", word("review_btn2"), 35, "btn_l_on.png"},
        {"item use button", word("ItemUse"), 35, "btn_l_on.png"},
        {"web page browser button", word("WebOpen"), 32, "btn_l_on.png"},
        {"charge countdown", filled(word("Recovery"), "59:59"), 23, "main_ui_timer.png"},
    };
    for (const auto& [key, answer] : entry("Questions.plist", "9/Answers").asDictionary()) {
        captions.push_back({"answer " + key, answer["Answer"].asString(), 25, "btn_end.png"});
    }
    for (const auto& caption : captions) {
        float button = frameWidth(caption.frame);
        if (button <= 0) GTEST_SKIP() << "the sheet frame " << caption.frame << " is not built yet";
        expectWithin(list("Words.plist") + " " + caption.what + " on " + caption.frame, caption.text, caption.size,
                     button - 2 * kButtonMargin);
    }
}

TEST_P(TextFit, TheSettingsNamesStayLeftOfTheirButtons) {
    // The names are centred 150 from the panel's left edge; the value's
    // minus button starts about 300 in, the toggles about 330.
    for (const char* key : {"SettingsMusic", "SettingsEffects", "SettingsMute", "SettingsReducedFlashing"}) {
        expectWithin(list("Words.plist") + " settings row " + key, word(key), 30, 280);
    }
    expectWithin(list("Words.plist") + " settings title", word("SettingsTitle"), 40, 500);
    for (const char* key : {"SettingsOn", "SettingsOff", "SettingsClose"}) {
        expectWithin(list("Words.plist") + " settings button " + key, word(key), 30, 200);
    }
}

TEST_P(TextFit, NarrationLinesNeverWrapAndScrollForUnderTwoMinutes) {
    for (const char* name : {"Opening", "10", "11", "12", "Ending"}) {
        std::string text = entry("Narrations.plist", std::string(name) + "/Text").asString();
        Layout own = layout(text, 30, 0);
        Layout boxed = layout(text, 30, 580);
        EXPECT_EQ(boxed.lines, own.lines) << list("Narrations.plist") << " narration " << name
                                          << " has a line wider than 580";
        // The credits scroll at 30 points a second over the text and the screen.
        float seconds = (boxed.height + kScreenHeight) / 30.0f;
        EXPECT_LE(seconds, 120.0f) << list("Narrations.plist") << " narration " << name;
    }
}

TEST_P(TextFit, TheTermsAreTallerThanTheScreenSoTheyScroll) {
    // The column starts 100 below the top, with 30 between paragraphs; a
    // column shorter than the screen would have no sensible drag limit.
    float column = 100;
    for (const auto& [key, paragraph] : entry("Agreement.plist", "Texts").asDictionary()) {
        column += layout(paragraph.asString(), 30, 580).height + 30;
    }
    EXPECT_GT(column, kScreenHeight) << list("Agreement.plist");
}

}  // namespace
