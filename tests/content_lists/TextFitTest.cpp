// The texts of every language laid out as the game lays them out (its font,
// its line breaking, its line spacing), in the boxes the dialogs give them:
// one table of every text that wraps in a box (story pages, the whole news
// of a form, book profiles, bubbles, tips, the terms, narrations, the web
// card) checked for where its lines break (between phrases, or inside a
// phrase only when the phrase is wider than the box; no Japanese paragraph
// ending in a line of one or two characters) and for fitting its box, and
// single-line captions checked against their buttons. Each failure names
// the list, the entry, the text and by how much it is too big.
#include "ListSupport.h"

#include "shell/GameApp.h"
#include "platform/WebPage.h"

#include "engine/content/PropertyList.h"
#include "engine/content/ResourceLocator.h"
#include "engine/core/Utf8.h"
#include "engine/render/FontCache.h"
#include "engine/render/TextLayout.h"

#include <unicode/brkiter.h>
#include <unicode/utext.h>

#include <algorithm>
#include <memory>
#include <set>
#include <sstream>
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
// A box of this height is as tall as its text (the terms, the narrations).
constexpr float kFreeHeight = 0;

// One text as a dialog shows it in a box.
struct Boxed {
    std::string what;  // list and entry, for the failure message
    std::string text;
    float size;
    float width;
    float height;                // kFreeHeight: grows with the text
    std::size_t maxLines = 0;    // 0: as many as the box holds
};

struct Layout {
    std::vector<std::string> lines;
    float width = 0;   // widest line
    float height = 0;  // lines times the line step
};

std::size_t codePoints(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size();) {
        const engine::Utf8Sequence s = engine::decodeUtf8(text, i);
        i += s.valid() ? s.length : 1;
        ++count;
    }
    return count;
}

bool isSpace(char c) { return c == ' ' || c == '\t'; }

class TextFit : public ::testing::TestWithParam<testsupport::Language> {
protected:
    void SetUp() override {
        locator_.setSearchPaths({"Images"});
        if (!locator_.find(kFont)) GTEST_SKIP() << kFont << " is not built in " << POMEREL_RESOURCES;
        fonts_ = std::make_unique<engine::FontCache>(locator_);
        style_ = GameApp::textStyle(GetParam().code);
        fonts_->setStyle(style_);
    }

    // The list `file` ("News.plist") of the language under test.
    std::string list(const std::string& file) const { return lists::in(GetParam(), file); }
    const engine::Value& entry(const std::string& file, std::string_view path) const {
        return lists::entry(list(file), path);
    }
    std::string word(const std::string& key) const { return entry("Words.plist", key).asString(); }
    bool japanese() const { return engine::TextLayout::japaneseRules(style_.lineBreakLocale); }

    engine::Font* font(float size) {
        engine::Font* font = fonts_->font(kFont, size);
        if (!font) ADD_FAILURE() << "cannot open " << kFont;
        return font;
    }

    // `boxWidth` 0 lays the text out as a label without a box: only its own
    // line breaks start new lines.
    Layout layout(const std::string& text, float size, float boxWidth) {
        Layout result;
        engine::Font* f = font(size);
        if (!f) return result;
        result.lines = engine::TextLayout::breakLines(text, boxWidth, *f, style_.lineBreakLocale);
        for (const auto& line : result.lines) result.width = std::max(result.width, f->textWidth(line));
        result.height = f->lineStep(style_.lineSpacing) * static_cast<float>(result.lines.size());
        return result;
    }

    // Byte offsets in `paragraph` where ICU's line breaker of the language
    // allows a break (after any spaces), its end included.
    std::set<std::size_t> phraseBoundaries(const std::string& paragraph) const {
        std::set<std::size_t> boundaries;
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> breaker(
            icu::BreakIterator::createLineInstance(icu::Locale(style_.lineBreakLocale.c_str()), status));
        UText* text = utext_openUTF8(nullptr, paragraph.data(), static_cast<int64_t>(paragraph.size()), &status);
        if (U_FAILURE(status) || !breaker) {
            ADD_FAILURE() << "ICU cannot break " << style_.lineBreakLocale << ": " << u_errorName(status);
            utext_close(text);
            return boundaries;
        }
        breaker->setText(text, status);
        for (int32_t at = breaker->first(); at != icu::BreakIterator::DONE; at = breaker->next()) {
            boundaries.insert(static_cast<std::size_t>(at));
        }
        utext_close(text);
        return boundaries;
    }

    // Every break of one paragraph's lines is at a phrase boundary, or
    // inside a phrase wider than the box; a Japanese paragraph of more than
    // one line does not end in a line of one or two characters.
    void expectGoodBreaks(const Boxed& boxed, const std::string& paragraph, const std::vector<std::string>& lines) {
        if (lines.size() < 2) return;
        engine::Font* f = font(boxed.size);
        if (!f) return;
        const std::set<std::size_t> boundaries = phraseBoundaries(paragraph);
        std::size_t at = 0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            while (i > 0 && at < paragraph.size() && isSpace(paragraph[at])) ++at;
            ASSERT_EQ(paragraph.compare(at, lines[i].size(), lines[i]), 0)
                << boxed.what << ": line " << i << " \"" << lines[i] << "\" is not the paragraph's next text";
            at += lines[i].size();
            if (i + 1 == lines.size()) break;
            std::size_t breakAt = at;
            while (breakAt < paragraph.size() && isSpace(paragraph[breakAt])) ++breakAt;
            if (boundaries.count(breakAt)) continue;
            // Inside a phrase: allowed only when the phrase does not fit.
            auto after = boundaries.upper_bound(breakAt);
            auto before = std::prev(boundaries.lower_bound(breakAt));
            std::string phrase = paragraph.substr(*before, (after == boundaries.end() ? paragraph.size() : *after) -
                                                               *before);
            while (!phrase.empty() && isSpace(phrase.back())) phrase.pop_back();
            EXPECT_GT(f->textWidth(phrase), boxed.width)
                << boxed.what << ": breaks inside the phrase \"" << phrase << "\" after \"" << lines[i]
                << "\" although the phrase fits the box";
        }
        if (japanese()) {
            EXPECT_GE(codePoints(lines.back()), 3u)
                << boxed.what << ": the paragraph ends in a line of " << codePoints(lines.back()) << " characters (\""
                << lines.back() << "\"); rewrite it so its last line is longer";
        }
    }

    void expectWellLaidOut(const Boxed& boxed) {
        SCOPED_TRACE(boxed.what);
        const Layout laid = layout(boxed.text, boxed.size, boxed.width);
        for (const auto& line : laid.lines) {
            engine::Font* f = font(boxed.size);
            if (!f) return;
            const float width = f->textWidth(line);
            EXPECT_LE(width, boxed.width) << boxed.what << ": the line \"" << line << "\" is " << width - boxed.width
                                          << " wider than its box of " << boxed.width;
        }
        std::string shown;
        for (const auto& line : laid.lines) shown += (shown.empty() ? "" : " | ") + line;
        if (boxed.height != kFreeHeight) {
            EXPECT_LE(laid.height, boxed.height)
                << boxed.what << " needs " << laid.lines.size() << " lines, " << laid.height - boxed.height
                << " taller than its box of " << boxed.height << " holds: " << shown;
        }
        if (boxed.maxLines) {
            EXPECT_LE(laid.lines.size(), boxed.maxLines)
                << boxed.what << " needs " << laid.lines.size() << " lines, " << laid.lines.size() - boxed.maxLines
                << " more than the " << boxed.maxLines << " above the card's button: " << shown;
        }
        // Each paragraph on its own: the text's own line breaks end them.
        std::size_t first = 0;
        std::size_t start = 0;
        while (true) {
            const std::size_t newline = boxed.text.find('\n', start);
            const std::string paragraph = boxed.text.substr(start, newline == std::string::npos ? std::string::npos
                                                                                                 : newline - start);
            Layout own = layout(paragraph, boxed.size, boxed.width);
            ASSERT_LE(first + own.lines.size(), laid.lines.size());
            expectGoodBreaks(boxed, paragraph, own.lines);
            first += own.lines.size();
            if (newline == std::string::npos) break;
            start = newline + 1;
        }
        EXPECT_EQ(first, laid.lines.size()) << boxed.what;
    }

    void expectWithin(const std::string& what, const std::string& text, float size, float width) {
        Layout laid = layout(text, size, 0);
        EXPECT_LE(laid.width, width) << what << " (" << laid.width << " wide) is " << laid.width - width
                                     << " wider than " << width << ": " << text;
    }

    // Size of a sheet frame, or 0 when the sheet is not built yet.
    float frameSize(const std::string& frame, const char* side) {
        auto sheet = locator_.find("image.plist");
        if (!sheet) return 0;
        auto root = engine::readPropertyListFile(*sheet);
        if (!root) return 0;
        return static_cast<float>((*root)["frames"][frame][side].asReal());
    }

    // Every text of the language's lists (and the game's own) that wraps in
    // a box, with the box.
    std::vector<Boxed> boxedTexts() {
        std::vector<Boxed> all;
        for (const auto& form : lists::formKeys()) {
            // A page sits beside the story picture, or alone when the story has none.
            const bool withPicture = !entry("Storys.plist", form + "/Icon").asString().empty();
            const auto& pages = entry("News.plist", form + "/Texts").asArray();
            std::string news;
            for (std::size_t page = 0; page < pages.size(); ++page) {
                all.push_back({list("News.plist") + " form " + form + " page " + std::to_string(page),
                               pages[page].asString(), withPicture ? 27.0f : 33.0f, withPicture ? 400.0f : 620.0f,
                               withPicture ? 300.0f : 200.0f, kStoryPageLines});
                // The news card puts two line breaks before every page.
                news += "\n\n" + pages[page].asString();
            }
            all.push_back({list("News.plist") + " news of form " + form, news, 26, 480, 700});
            all.push_back({list("News.plist") + " news headline of form " + form,
                           entry("News.plist", form + "/Title").asString(), 32, 580, 200});
            const auto& story = entry("Storys.plist", form);
            all.push_back({list("Storys.plist") + " book profile of form " + form, story["Text"].asString(), 28, 500,
                           120});
            all.push_back({list("Storys.plist") + " book name of form " + form, story["Title"].asString(), 32, 580,
                           200});
        }
        const bool introPicture = !entry("Selects.plist", "9/Icon").asString().empty();
        const auto& intro = entry("Selects.plist", "9/Texts").asArray();
        for (std::size_t page = 0; page < intro.size(); ++page) {
            all.push_back({list("Selects.plist") + " question intro page " + std::to_string(page),
                           intro[page].asString(), introPicture ? 27.0f : 33.0f, introPicture ? 400.0f : 600.0f,
                           introPicture ? 300.0f : 200.0f, kStoryPageLines});
        }
        const std::string words = list("Words.plist") + " ";
        all.push_back({words + "review bubble", word("review"), 24, 354, 300});
        all.push_back({words + "share bubble", word("Share"), 30, 350, 200});
        all.push_back({words + "ad bubble", word("Ad"), 25, 360, 200});
        // The desktop's card of the web page: title, address and note in 540 × 120 boxes.
        all.push_back({words + "web page title", word("WebTitle"), 36, 540, 120});
        all.push_back({words + "web page note", word("WebNote"), 24, 540, 120});
        all.push_back({"the web page address", webpage::address(), 22, 540, 120});
        // The tip fills the native ad frame's inner box, 22 in from every edge, at size 17.
        const float frameWidth = frameSize("najimase.png", "w");
        const float frameHeight = frameSize("najimase.png", "h");
        if (frameWidth > 0) {
            const auto& tips = entry("Words.plist", "AdTips").asArray();
            for (std::size_t tip = 0; tip < tips.size(); ++tip) {
                all.push_back({words + "tip " + std::to_string(tip), tips[tip].asString(), 17, frameWidth - 44,
                               frameHeight - 44});
            }
        }
        for (const auto& [key, paragraph] : entry("Agreement.plist", "Texts").asDictionary()) {
            all.push_back({list("Agreement.plist") + " paragraph " + key, paragraph.asString(), 30, 580, kFreeHeight});
        }
        for (const char* name : {"Opening", "10", "11", "12", "Ending"}) {
            all.push_back({list("Narrations.plist") + " narration " + name,
                           entry("Narrations.plist", std::string(name) + "/Text").asString(), 30, 580, kFreeHeight});
        }
        return all;
    }

    engine::ResourceLocator locator_{POMEREL_RESOURCES};
    std::unique_ptr<engine::FontCache> fonts_;
    engine::TextStyle style_;
};

// `text` with its "%s" filled in, as the game shows it.
std::string filled(std::string text, const std::string& with) {
    const auto slot = text.find("%s");
    if (slot != std::string::npos) text.replace(slot, 2, with);
    return text;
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
    Layout pome = layout("Pome", 30, 0);
    EXPECT_GT(pome.width, 40.0f);
    EXPECT_LT(pome.width, 120.0f);
    engine::Font* f = font(27);
    ASSERT_NE(f, nullptr);
    if (japanese()) {
        EXPECT_EQ(layout("ふわふわのまるい子。さわると、ほんのりあたたかい。", 27, 400).lines,
                  (std::vector<std::string>{"ふわふわのまるい子。", "さわると、ほんのり", "あたたかい。"}));
    } else {
        // English breaks at spaces only.
        EXPECT_EQ(layout("fluffy and round", 27, f->textWidth("fluffy and") + 2).lines,
                  (std::vector<std::string>{"fluffy and", "round"}));
    }
    // Lines lie a third of the size apart, farther than the font's own skip.
    EXPECT_FLOAT_EQ(f->lineStep(style_.lineSpacing), 27 * 1.35f);
}

TEST_P(TextFit, EveryBoxedTextBreaksBetweenPhrasesAndFitsItsBox) {
    const std::vector<Boxed> all = boxedTexts();
    EXPECT_GT(all.size(), 60u) << "every form's pages, news and profile, the bubbles, tips, terms and narrations";
    for (const Boxed& boxed : all) expectWellLaidOut(boxed);
}

TEST_P(TextFit, SingleLineTextsFitTheirPlaces) {
    for (const auto& form : lists::formKeys()) {
        // The evolution card shows the name on its white panel, 580 wide.
        expectWithin(list("Storys.plist") + " evolution card name of form " + form,
                     entry("Storys.plist", form + "/Title").asString(), 32, 560);
    }
    expectWithin(list("Questions.plist") + " the question", entry("Questions.plist", "9/Question").asString(), 30, 560);
    // The book's and the news' titles start 238 left of the card's centre,
    // on the title ribbon (560 wide, centred, its band from 250 left of the
    // centre), and end before the ribbon's sparkles, 190 right of it.
    const float ribbon = frameSize("pb_tittle.png", "w");
    if (ribbon > 0) {
        EXPECT_GE(ribbon / 2 - 30, 238.0f) << "the title ribbon starts right of the titles";
        for (const auto& form : lists::formKeys()) {
            expectWithin(list("Storys.plist") + " book title of form " + form + " on its ribbon",
                         entry("Storys.plist", form + "/Title").asString(), 32, 238 + 190);
            expectWithin(list("News.plist") + " news title of form " + form + " on its ribbon",
                         entry("News.plist", form + "/Title").asString(), 32, 238 + 190);
        }
    }
    const std::string words = list("Words.plist") + " ";
    expectWithin(words + "evolution message", word("Evolution"), 25, 580);
    expectWithin(words + "share hint", word("ShareButtom"), 25, 580);
    // The item card: its hint across the card's white panel, the count below.
    expectWithin(words + "item hint", word("ItemHint"), 36, 560);
    std::string count = word("ItemCount");
    if (auto slot = count.find("%d"); slot != std::string::npos) count.replace(slot, 2, "99");
    expectWithin(words + "item count", count, 30, 560);
    // The notices on their 600 wide plates at the foot of the screen.
    expectWithin(words + "save notice", word("SaveFailed"), 22, 540);
    for (const char* reason : {"SaveWhyDiskFull", "SaveWhyNoPermission", "SaveWhyDamaged", "SaveWhyOther"}) {
        std::string notice = word("SaveFailedWhy");
        if (auto slot = notice.find("%s"); slot != std::string::npos) notice.replace(slot, 2, word(reason));
        expectWithin(words + "save notice " + reason, notice, 22, 540);
    }
    expectWithin(words + "browser notice", word("BrowserFailed"), 24, 560);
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
    };
    for (const auto& [key, answer] : entry("Questions.plist", "9/Answers").asDictionary()) {
        captions.push_back({"answer " + key, answer["Answer"].asString(), 25, "btn_end.png"});
    }
    for (const auto& caption : captions) {
        float button = frameSize(caption.frame, "w");
        if (button <= 0) GTEST_SKIP() << "the sheet frame " << caption.frame << " is not built yet";
        expectWithin(list("Words.plist") + " " + caption.what + " on " + caption.frame, caption.text, caption.size,
                     button - 2 * kButtonMargin);
    }
}

TEST_P(TextFit, TheChargeCountdownStaysOnItsPlate) {
    // The countdown is centred 80 from the screen's left edge; its plate runs
    // from the edge to 172. The text keeps off the screen's edge and a
    // little inside the plate's round right end.
    const float plate = frameSize("main_ui_timer.png", "w");
    if (plate <= 0) GTEST_SKIP() << "the sheet frame main_ui_timer.png is not built yet";
    const std::string text = filled(word("Recovery"), "59:59");
    const float width = layout(text, 23, 0).width;
    EXPECT_GE(80 - width / 2, 2.0f) << list("Words.plist") << " charge countdown runs off the screen: " << text;
    EXPECT_LE(80 + width / 2, plate - 12) << list("Words.plist") << " charge countdown runs past its plate: " << text;
}

TEST_P(TextFit, TheSettingsNamesStayLeftOfTheirButtons) {
    // The names start 240 left of the panel's centre; the volume's - pill
    // starts 24 right of it, a switch 66 right of it, and a name keeps 16
    // clear of them. "オン" or "オフ" is centred 215 right of the centre,
    // inside its row's band (270). The title lies on the ribbon's band.
    for (const char* key : {"SettingsMusic", "SettingsEffects"}) {
        expectWithin(list("Words.plist") + " settings row " + key, word(key), 30, 240 + 24 - 16);
    }
    for (const char* key : {"SettingsMute", "SettingsReducedFlashing"}) {
        expectWithin(list("Words.plist") + " settings row " + key, word(key), 30, 240 + 66 - 16);
    }
    expectWithin(list("Words.plist") + " settings title", word("SettingsTitle"), 36, 460);
    for (const char* key : {"SettingsOn", "SettingsOff"}) {
        expectWithin(list("Words.plist") + " settings switch " + key, word(key), 30, 2 * (260 - 215));
    }
    // The language row: its name keeps clear of the back arrow (16 right of
    // the centre), the language's own name sits between the arrows (their
    // inner edges 64 and 216 right of the centre, centred on 140), and the
    // line under the rows fits the card.
    expectWithin(list("Words.plist") + " settings row SettingsLanguage", word("SettingsLanguage"), 30, 240 + 16 - 16);
    expectWithin(list("Words.plist") + " settings language name", word("LanguageName"), 30, 216 - 64 - 8);
    expectWithin(list("Words.plist") + " settings language note", word("SettingsLanguageLater"), 22, 520);
}

TEST_P(TextFit, NarrationLinesNeverWrapAndScrollForUnderTwoMinutes) {
    for (const char* name : {"Opening", "10", "11", "12", "Ending"}) {
        std::string text = entry("Narrations.plist", std::string(name) + "/Text").asString();
        Layout own = layout(text, 30, 0);
        Layout boxed = layout(text, 30, 580);
        EXPECT_EQ(boxed.lines.size(), own.lines.size())
            << list("Narrations.plist") << " narration " << name << " has a line wider than 580";
        // The credits scroll at 30 points a second over the text and the screen.
        float seconds = (boxed.height + kScreenHeight) / 30.0f;
        EXPECT_LE(seconds, 120.0f) << list("Narrations.plist") << " narration " << name << " scrolls "
                                   << seconds - 120.0f << " s too long";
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
