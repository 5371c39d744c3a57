// The texts fit the boxes the dialogs give them, laid out with the game's own
// font and line breaking: a story page in its card, a form's whole news on
// the news card, a profile in the book, bubble texts in their bubbles,
// button captions on their buttons, narration lines without wrapping.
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

class TextFit : public ::testing::Test {
protected:
    void SetUp() override {
        locator_.setSearchPaths({"Images"});
        if (!locator_.find(kFont)) GTEST_SKIP() << kFont << " is not built in " << POMEREL_RESOURCES;
        fonts_ = std::make_unique<engine::FontCache>(locator_);
    }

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

    engine::ResourceLocator locator_{POMEREL_RESOURCES};
    std::unique_ptr<engine::FontCache> fonts_;
};

// A page sits beside the story picture, or alone when the story has none.
void storyPageBox(const engine::Value& icon, float& size, float& width, float& height) {
    bool withPicture = !icon.asString().empty();
    size = withPicture ? 27.0f : 33.0f;
    width = withPicture ? 400.0f : 620.0f;
    height = withPicture ? 300.0f : 200.0f;
}

TEST_F(TextFit, TheFontMeasuresJapaneseSoTheChecksBelowMeanSomething) {
    // A font without Japanese glyphs would measure every text as nothing and
    // let everything "fit".
    Layout two = layout("ポメ", 30, 0);
    EXPECT_GT(two.width, 40.0f);
    EXPECT_LT(two.width, 80.0f);
    EXPECT_EQ(layout("ふわふわのまるい子。さわると、ほんのりあたたかい。", 27, 400).lines, 2u);
}

TEST_F(TextFit, EveryStoryPageFitsItsCard) {
    for (const auto& form : lists::formKeys()) {
        float size = 0, width = 0, height = 0;
        storyPageBox(lists::entry("Storys.plist", form + "/Icon"), size, width, height);
        const auto& pages = lists::entry("News.plist", form + "/Texts").asArray();
        for (std::size_t page = 0; page < pages.size(); ++page) {
            const std::string what = "form " + form + " page " + std::to_string(page);
            expectInBox(what, pages[page].asString(), size, width, height);
            // The box reaches below the card's next button; a page stays above it.
            EXPECT_LE(layout(pages[page].asString(), size, width).lines, kStoryPageLines)
                << what << " runs into the next button: " << pages[page].asString();
        }
    }
}

TEST_F(TextFit, EveryFormsWholeNewsFitsTheNewsCard) {
    for (const auto& form : lists::formKeys()) {
        // The card puts two line breaks before every page.
        std::string text;
        for (const auto& page : lists::entry("News.plist", form + "/Texts").asArray()) text += "\n\n" + page.asString();
        expectInBox("news of form " + form, text, 26, 480, 700);
        expectInBox("news headline of form " + form, lists::entry("News.plist", form + "/Title").asString(), 32, 580, 200);
    }
}

TEST_F(TextFit, EveryBookPageFits) {
    for (const auto& form : lists::formKeys()) {
        const auto& story = lists::entry("Storys.plist", form);
        expectInBox("book profile of form " + form, story["Text"].asString(), 28, 500, 120);
        expectInBox("book name of form " + form, story["Title"].asString(), 32, 580, 200);
        // The evolution card shows the name on its white panel, 580 wide.
        expectWithin("evolution card name of form " + form, story["Title"].asString(), 32, 560);
    }
}

TEST_F(TextFit, TheQuestionPagesFitTheirCard) {
    float size = 0, width = 0, height = 0;
    storyPageBox(lists::entry("Selects.plist", "9/Icon"), size, width, height);
    if (width == 620.0f) width = 600.0f;  // the question's wide text is a little narrower
    const auto& pages = lists::entry("Selects.plist", "9/Texts").asArray();
    for (std::size_t page = 0; page < pages.size(); ++page) {
        const std::string what = "question intro page " + std::to_string(page);
        expectInBox(what, pages[page].asString(), size, width, height);
        EXPECT_LE(layout(pages[page].asString(), size, width).lines, kStoryPageLines)
            << what << " runs into the next button: " << pages[page].asString();
    }
    expectWithin("the question", lists::entry("Questions.plist", "9/Question").asString(), 30, 560);
}

TEST_F(TextFit, BubbleAndCardTextsFitTheirBoxes) {
    auto word = [](const char* key) { return lists::entry("Words.plist", key).asString(); };
    expectInBox("review bubble", word("review"), 24, 354, 300);
    expectInBox("share bubble", word("Share"), 30, 350, 200);
    expectInBox("ad bubble", word("Ad"), 25, 360, 200);
    expectWithin("evolution message", word("Evolution"), 25, 580);
    expectWithin("share hint", word("ShareButtom"), 25, 580);
}

TEST_F(TextFit, ButtonCaptionsFitTheirButtons) {
    struct Caption {
        std::string what;
        std::string text;
        float size;
        std::string frame;
    };
    std::vector<Caption> captions = {
        {"diary caption", lists::entry("Words.plist", "Diary").asString(), 28, "btn_s_on.png"},
        {"review button", lists::entry("Words.plist", "review_btn").asString(), 35, "btn_l_on.png"},
        {"dismiss button", lists::entry("Words.plist", "review_btn2").asString(), 35, "btn_l_on.png"},
    };
    for (const auto& [key, answer] : lists::entry("Questions.plist", "9/Answers").asDictionary()) {
        captions.push_back({"answer " + key, answer["Answer"].asString(), 25, "btn_end.png"});
    }
    for (const auto& caption : captions) {
        float button = frameWidth(caption.frame);
        if (button <= 0) GTEST_SKIP() << "the sheet frame " << caption.frame << " is not built yet";
        expectWithin(caption.what + " on " + caption.frame, caption.text, caption.size, button - 2 * kButtonMargin);
    }
}

TEST_F(TextFit, NarrationLinesNeverWrapAndScrollForUnderTwoMinutes) {
    for (const char* name : {"Opening", "10", "11", "12", "Ending"}) {
        std::string text = lists::entry("Narrations.plist", std::string(name) + "/Text").asString();
        Layout own = layout(text, 30, 0);
        Layout boxed = layout(text, 30, 580);
        EXPECT_EQ(boxed.lines, own.lines) << "narration " << name << " has a line wider than 580";
        // The credits scroll at 30 points a second over the text and the screen.
        float seconds = (boxed.height + kScreenHeight) / 30.0f;
        EXPECT_LE(seconds, 120.0f) << "narration " << name;
    }
}

TEST_F(TextFit, TheTermsAreTallerThanTheScreenSoTheyScroll) {
    // The column starts 100 below the top, with 30 between paragraphs; a
    // column shorter than the screen would have no sensible drag limit.
    float column = 100;
    for (const auto& [key, paragraph] : lists::entry("Agreement.plist", "Texts").asDictionary()) {
        column += layout(paragraph.asString(), 30, 580).height + 30;
    }
    EXPECT_GT(column, kScreenHeight);
}

}  // namespace
