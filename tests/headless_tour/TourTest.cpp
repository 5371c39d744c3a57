// The screenshot tour: runs the built game headless on tests/scripts/tour.txt
// with a fresh data folder and keeps the pictures in <build>/tour/ for people
// to look at, and the same tour in English in <build>/tour-en/. The run must end cleanly and every shot must be a whole canvas,
// the fast drawing must give the very bytes the plain drawing gives, and
// every frame drawn in parts the pixels of the frame drawn whole.
#include "support/GameRunner.h"
#include "support/JapaneseText.h"
#include "support/PngSize.h"
#include "support/ScratchFiles.h"
#include "support/TreeDump.h"

#include "engine/content/PropertyList.h"
#include "engine/core/Utf8.h"
#include "engine/render/TextLayout.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// 2026-12-23 00:45:56 UTC, so every tour sees the same day and the same foods.
constexpr const char* kClock = "1797986756";

fs::path outputFolder() { return fs::path(POMEREL_EXECUTABLE).parent_path() / "tour"; }
fs::path scriptFile() { return fs::path(POMEREL_SOURCE_DIR) / "tests" / "scripts" / "tour.txt"; }

using testsupport::readFile;

// The nodes of class `className` drawn on screen (they and every ancestor
// visible) in a tree dump, topmost scene last.
void shownNodes(const engine::Value& node, const std::string& className, std::vector<const engine::Value*>& out) {
    if (!node["visible"].asBool()) return;
    if (node["class"].asString() == className) out.push_back(&node);
    for (const engine::Value& child : node["children"].asArray()) shownNodes(child, className, out);
}

std::vector<const engine::Value*> shownIn(const engine::Value& tree, const std::string& className) {
    std::vector<const engine::Value*> out;
    for (const engine::Value& scene : tree["scenes"].asArray()) shownNodes(scene, className, out);
    return out;
}

// The texts of the labels below `node`.
void textsBelow(const engine::Value& node, std::vector<std::string>& out) {
    if (node["class"].asString() == "Label") out.push_back(node["text"].asString());
    for (const engine::Value& child : node["children"].asArray()) textsBelow(child, out);
}

std::size_t codePoints(const std::string& text) {
    std::size_t count = 0;
    for (unsigned char c : text) count += (c & 0xC0u) != 0x80u ? 1 : 0;
    return count;
}

// A label's laid-out "lines" are its text in order, each paragraph (ended by
// the text's own line breaks) on lines of its own; no line but a
// paragraph's first starts with a mark that may not start one, and a
// paragraph of several lines does not end in a line of one or two
// characters.
void expectLinesFollowTheRules(const engine::Value& label, const std::string& where) {
    const std::string text = label["text"].asString();
    ASSERT_TRUE(label["lines"].isArray()) << where << ": a label without its lines: " << text;
    const engine::ValueArray& lines = label["lines"].asArray();
    std::size_t next = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t newline = text.find('\n', start);
        const std::string paragraph =
            text.substr(start, newline == std::string::npos ? std::string::npos : newline - start);
        std::size_t at = 0;
        std::size_t first = next;
        do {
            ASSERT_LT(next, lines.size()) << where << ": lines end before the text: " << text;
            const std::string line = lines[next++].asString();
            ASSERT_EQ(paragraph.compare(at, line.size(), line), 0) << where << ": \"" << line << "\" of " << text;
            if (next - 1 > first) {
                const engine::Utf8Sequence lead = engine::decodeUtf8(line, 0);
                EXPECT_FALSE(engine::TextLayout::forbiddenAtLineStart(lead.code)) << where << ": \"" << line << "\"";
            }
            at += line.size();
            while (at < paragraph.size() && paragraph[at] == ' ') ++at;
        } while (at < paragraph.size());
        if (next - first > 1) {
            EXPECT_GE(codePoints(lines[next - 1].asString()), 3u) << where << ": short last line of " << paragraph;
        }
        if (newline == std::string::npos) break;
        start = newline + 1;
    }
    EXPECT_EQ(next, lines.size()) << where << ": more lines than text: " << text;
}

// The files the tour's "shot" lines write, in order.
std::vector<std::string> shotsOf(const fs::path& script) {
    std::vector<std::string> shots;
    std::ifstream in(script);
    std::string line;
    const std::regex shot(R"(^\s*shot\s+(\S+))");
    std::smatch match;
    while (std::getline(in, line)) {
        if (std::regex_search(line, match, shot)) shots.push_back(match[1].str());
    }
    return shots;
}

// What a shot's tree, taken with it, must show: the screen the shot is named
// after on screen in the top scene, with pictures that only that screen has,
// and none of the pictures of a dialog that would cover it.
struct ShotScreen {
    const char* tree;
    const char* screen;
    std::vector<std::pair<const char*, int>> pictures;  // picture, how many at least
    std::vector<const char*> absent = {};                // pictures not on screen
};

// The cards of every dialog: none may cover the main screen's own shots.
const std::vector<const char*> kDialogCards{"popup_s.png", "popup_m.png", "popup_l.png"};

const std::vector<ShotScreen>& shotScreens() {
    static const std::vector<ShotScreen> screens{
        {"01_title_waiting.json", "TitleScene", {{"background/title2.png", 1}}, {"touchstart.png"}},
        {"02_title.json", "TitleScene", {{"background/title2.png", 1}, {"touchstart.png", 1}}},
        {"03_opening.json", "NarrationLayer", {{"skip.png", 1}}},
        {"04_opening_later.json", "NarrationLayer", {{"skip.png", 1}}},
        {"05_help_1.json", "HelpLayer", {{"popup_m.png", 1}, {"help/help_1.png", 1}, {"pb_btn_right.png", 1}},
         {"pb_btn_left.png"}},
        {"06_help_2.json", "HelpLayer", {{"help/help_2.png", 1}, {"pb_btn_left.png", 1}, {"pb_btn_right.png", 1}}},
        {"07_help_3.json", "HelpLayer", {{"help/help_3.png", 1}, {"pb_btn_left.png", 1}, {"pb_btn_right.png", 1}}},
        {"08_help_4.json", "HelpLayer", {{"help/help_4.png", 1}, {"pb_btn_left.png", 1}}, {"pb_btn_right.png"}},
        {"09_story_first_page.json", "StoryLayer", {{"popup_s.png", 1}, {"btn_s_on.png", 1}}, {"pb_close.png"}},
        {"10_story_second_page.json", "StoryLayer", {{"popup_s.png", 1}, {"btn_s_on.png", 1}}, {"pb_close.png"}},
        {"11_story_last_page.json", "StoryLayer", {{"pb_close.png", 1}}},
        {"12_main.json", "GameScene", {{"main_ui_menu.png", 1}, {"main_ui_EXP_plate.png", 1}}, kDialogCards},
        {"13_menu.json", "MenuLayer", {{"menu_btn_1.png", 1}, {"menu_btn_2.png", 1}, {"menu_btn_3.png", 1}}},
        {"14_book.json", "BookLayer", {{"pb_close.png", 1}, {"pb_news.png", 1}}},
        {"15_eating.json", "GameScene", {{"main_ui_menu.png", 1}, {"character/character_01_3.png", 1}}, kDialogCards},
        {"16_snack.json", "GameScene", {{"main_ui_timer.png", 1}}, kDialogCards},
        {"17_after_snack.json", "GameScene", {{"main_ui_timer.png", 1}}, kDialogCards},
        {"17a_share.json", "ShareLayer", {{"popup_m.png", 1}, {"pb_s_twitter.png", 1}}},
        {"18_bonus_start_banner.json", "BonusScene", {{"bonus_start.png", 1}, {"bonus_count_frame.png", 1}}},
        {"19_bonus_start.json", "BonusScene", {{"bonus_count_frame.png", 1}, {"main_ui_EXP.png", 1}}},
        {"20_bonus_play.json", "BonusScene", {{"bonus_count_frame.png", 1}, {"main_ui_EXP.png", 1}}},
        {"21_bonus_end.json", "BonusScene", {{"bonus_end.png", 1}, {"bonus_count_0.png", 2}}},
        {"22_back_home.json", "GameScene", {{"main_ui_menu.png", 1}}, kDialogCards},
        {"23_full_bar.json", "GameScene", {{"main_ui_EXP.png", 1}}, kDialogCards},
        {"24_evolution_flash.json", "EvolutionLayer", {{"character/character_01_1.png", 1}},
         {"character/character_02_1.png", "popup_m.png"}},
        {"25_evolution_new_form.json", "EvolutionLayer",
         {{"character/character_02_1.png", 1}, {"evolution_glow.png", 1}, {"evolution_sparkle.png", 1}},
         {"popup_m.png"}},
        {"26_evolution_card.json", "EvolutionLayer", {{"evolution_stage.png", 1}, {"pb_s_twitter.png", 1}}},
        {"27_new_form_story.json", "StoryLayer", {{"popup_s.png", 1}, {"icon/icon_02.png", 1}}},
        {"27a_review.json", "ReviewLayer", {{"popup_m.png", 1}, {"btn_l_on.png", 2}}},
        {"28_album.json", "AlbumLayer", {{"endback.png", 1}, {"end4off.png", 1}}},
        {"29_terms.json", "AgreementLayer", {{"pb_close.png", 1}}},
        {"30_help_from_menu.json", "HelpLayer", {{"help/help_1.png", 1}, {"pb_close.png", 1}}},
        {"30a_item.json", "ItemLayer", {{"popup_m.png", 1}, {"btn_l_on.png", 1}}},
        {"30b_news.json", "NewsLayer", {{"pb_tittle.png", 1}, {"pb_close.png", 1}}, {"pb_news.png"}},
        {"31_settings.json", "SettingsLayer", {}},
    };
    return screens;
}

void expectShotShows(const fs::path& folder, const ShotScreen& shot) {
    SCOPED_TRACE(shot.tree);
    const engine::Value tree = testsupport::readJsonFile(folder / shot.tree);
    const engine::Value& top = testsupport::topScene(tree);
    const testsupport::FoundNode screen = testsupport::findNode(top, shot.screen);
    ASSERT_NE(screen.node, nullptr) << shot.screen << " is not in the top scene";
    EXPECT_TRUE(screen.onScreen) << shot.screen << " is not on screen";
    for (const auto& [picture, least] : shot.pictures)
        EXPECT_GE(testsupport::imagesOnScreen(*screen.node, picture), least) << picture;
    for (const char* picture : shot.absent)
        EXPECT_EQ(testsupport::imagesOnScreen(top, picture), 0) << picture << " covers the screen";
}

// Runs the tour into `folder` (emptied first) with `extra` flags; the exit.
testsupport::RunResult runTour(const fs::path& folder, std::vector<std::string> extra = {}) {
    fs::remove_all(folder);
    fs::create_directories(folder / "data");
    std::vector<std::string> args = {"--headless", "--script", scriptFile().string(), "--data-dir",
                                     (folder / "data").string(), "--clock", kClock, "--seed", "7",
                                     "--resources", POMEREL_RESOURCES};
    args.insert(args.end(), extra.begin(), extra.end());
    testsupport::RunOptions options;
    options.folder = folder;
    options.output = testsupport::GameOutput::Dropped;
    options.errorFile = folder / "tour.stderr.txt";
    return testsupport::runPomerel(args, options);
}

TEST(ScreenshotTour, RunsToItsEndAndWritesEveryShot) {
    const fs::path folder = outputFolder();
    const auto shots = shotsOf(scriptFile());
    ASSERT_GE(shots.size(), 2u) << "the tour should at least visit the title";

    const testsupport::RunResult run = runTour(folder);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    for (const auto& name : shots) {
        const testsupport::PngSize size = testsupport::pngSize(folder / name);
        ASSERT_TRUE(size.width > 0 && size.height > 0) << name << " was not written as a PNG in " << folder;
        EXPECT_EQ(size.width, 640u) << name;
        EXPECT_EQ(size.height, 960u) << name;
        // Every shot comes with the tree dump that tells what it shows.
        const std::string tree = fs::path(name).replace_extension(".json").string();
        EXPECT_TRUE(fs::is_regular_file(folder / tree)) << name << " has no tree dump " << tree;
    }
    for (const ShotScreen& shot : shotScreens()) expectShotShows(folder, shot);
    // Every text on screen in every shot breaks into lines by the rules.
    for (const auto& name : shots) {
        const std::string tree = fs::path(name).replace_extension(".json").string();
        const engine::Value dump = testsupport::readJsonFile(folder / tree);
        for (const engine::Value* label : shownIn(dump, "Label")) expectLinesFollowTheRules(*label, tree);
    }
    // The story shots show the pages they are named after.
    const auto news = engine::readPropertyListFile(fs::path(POMEREL_RESOURCES) / "Lists" / "News.plist");
    ASSERT_TRUE(news.has_value());
    const engine::ValueArray& storyPages = (*news)["1"]["Texts"].asArray();
    ASSERT_GE(storyPages.size(), 3u);
    const std::pair<const char*, std::size_t> storyShots[] = {{"09_story_first_page.json", 0},
                                                              {"10_story_second_page.json", 1},
                                                              {"11_story_last_page.json", storyPages.size() - 1}};
    for (const auto& [shot, page] : storyShots) {
        const engine::Value tree = testsupport::readJsonFile(folder / shot);
        const testsupport::FoundNode story = testsupport::findNode(testsupport::topScene(tree), "StoryLayer");
        ASSERT_NE(story.node, nullptr) << shot;
        EXPECT_TRUE(testsupport::showsText(*story.node, storyPages[page].asString())) << shot << " shows page " << page;
    }
    // The evolution's flash: the black backdrop shown behind the old form.
    const engine::Value flash = testsupport::readJsonFile(folder / "24_evolution_flash.json");
    const testsupport::FoundNode evolution = testsupport::findNode(testsupport::topScene(flash), "EvolutionLayer");
    ASSERT_NE(evolution.node, nullptr);
    const engine::ValueArray& layers = (*evolution.node)["children"].asArray();
    ASSERT_FALSE(layers.empty());
    const engine::Value& backdrop = layers.front();
    EXPECT_EQ(backdrop["class"].asString(), "ColorLayer");
    EXPECT_TRUE(backdrop["visible"].asBool()) << "24_evolution_flash is taken in a flash of the backdrop";

    // The first two shots are the title before and after its quiet start.
    EXPECT_NE(readFile(folder / shots[0]), readFile(folder / shots[1])) << "the title did not change when the sign showed";
    // The opening narration's text, on its way up.
    const std::string opening = [] {
        auto list = engine::readPropertyListFile(fs::path(POMEREL_RESOURCES) / "Lists" / "Narrations.plist");
        return list ? (*list)["Opening"]["Text"].asString() : std::string();
    }();
    double previousY = -1e9;
    for (const char* shot : {"03_opening.json", "04_opening_later.json"}) {
        const engine::Value tree = testsupport::readJsonFile(folder / shot);
        const testsupport::FoundNode text = testsupport::findInTree(tree, "NarrationLayer");
        ASSERT_NE(text.node, nullptr) << shot;
        EXPECT_TRUE(testsupport::showsText(*text.node, opening)) << shot << " shows the opening's text";
        const testsupport::FoundNode label = testsupport::findNode(*text.node, "Label");
        ASSERT_NE(label.node, nullptr) << shot;
        EXPECT_GT((*label.node)["y"].asReal(), previousY) << shot << ": the text moves up";
        previousY = (*label.node)["y"].asReal();
    }

    // The shots of the ad slots show what they are named after.
    const engine::Value main = testsupport::readJsonFile(folder / "12_main.json");
    const auto cards = shownIn(main, "NativeAdCard");
    ASSERT_EQ(cards.size(), 1u) << "12_main shows the native-ad frame with its card";
    std::vector<std::string> tip;
    textsBelow(*cards[0], tip);
    ASSERT_EQ(tip.size(), 1u);
    EXPECT_FALSE(tip[0].empty()) << "the card shows a tip";
    EXPECT_TRUE(shownIn(main, "AdLayer").empty());

    const engine::Value dialog = testsupport::readJsonFile(folder / "14a_ad_dialog.json");
    EXPECT_EQ(shownIn(dialog, "AdLayer").size(), 1u) << "14a_ad_dialog shows the ad dialog";
    EXPECT_TRUE(shownIn(dialog, "WebLayer").empty());

    const engine::Value page = testsupport::readJsonFile(folder / "14b_web_page.json");
    const auto pages = shownIn(page, "WebLayer");
    ASSERT_EQ(pages.size(), 1u) << "14b_web_page shows the web page over the ad dialog";
    EXPECT_EQ((*pages[0])["tag"].asInt(), 6);
    EXPECT_EQ(shownIn(page, "DesktopWebView").size(), 1u);
    // The settings overlay shows its four settings.
    const engine::Value settingsTree = testsupport::readJsonFile(folder / "31_settings.json");
    const testsupport::FoundNode settings = testsupport::findNode(testsupport::topScene(settingsTree), "SettingsLayer");
    ASSERT_NE(settings.node, nullptr);
    for (const char* text : {"設定", "音楽", "効果音", "消音", "点滅を減らす", "100%", "オフ", "言語", "日本語"})
        EXPECT_TRUE(testsupport::showsText(*settings.node, text)) << text;
    // A game panel: the card, its ribbon, the pills, the switches, the close button.
    for (const auto& [picture, count] : std::vector<std::pair<const char*, int>>{
             {"popup_m.png", 1}, {"pb_tittle.png", 1}, {"settings_minus.png", 2}, {"settings_plus.png", 2},
             {"switch_track.png", 2}, {"pb_close.png", 1}}) {
        EXPECT_GE(testsupport::imagesOnScreen(*settings.node, picture), count) << picture;
    }
    std::cout << "tour pictures: " << folder << "\n";
}

// An English label's lines break at spaces: each line but a paragraph's last
// ends where the paragraph has a space (or after a hyphen), unless a single
// word is wider than the box and had to be cut.
void expectEnglishLinesBreakAtSpaces(const engine::Value& label, const std::string& where) {
    const std::string text = label["text"].asString();
    ASSERT_TRUE(label["lines"].isArray()) << where << ": a label without its lines: " << text;
    std::size_t at = 0;
    for (const engine::Value& each : label["lines"].asArray()) {
        const std::string line = each.asString();
        while (at < text.size() && (text[at] == ' ' || text[at] == '\n')) ++at;
        ASSERT_EQ(text.compare(at, line.size(), line), 0) << where << ": \"" << line << "\" of " << text;
        at += line.size();
        const bool paragraphGoesOn = at < text.size() && text[at] != '\n';
        const bool wordCut = line.find(' ') == std::string::npos;
        if (paragraphGoesOn && !wordCut) {
            EXPECT_TRUE(text[at] == ' ' || line.back() == '-') << where << ": \"" << line << "\" breaks inside a word";
        }
    }
}

// The English tour: the same script in English shows the same screens, with
// no Japanese character in any label, no content missing, English lines
// broken at spaces, and the English stories and settings.
TEST(ScreenshotTour, InEnglishEveryShotShowsItsScreenInEnglish) {
    const fs::path folder = fs::path(POMEREL_EXECUTABLE).parent_path() / "tour-en";
    const auto shots = shotsOf(scriptFile());
    const testsupport::RunResult run = runTour(folder, {"--lang", "en"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err.find("missing"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("has no"), std::string::npos) << run.err;
    for (const auto& name : shots) {
        const testsupport::PngSize size = testsupport::pngSize(folder / name);
        EXPECT_EQ(size.width, 640u) << name;
        EXPECT_EQ(size.height, 960u) << name;
        const std::string tree = fs::path(name).replace_extension(".json").string();
        const engine::Value dump = testsupport::readJsonFile(folder / tree);
        for (const engine::Value* label : shownIn(dump, "Label")) {
            const std::string text = (*label)["text"].asString();
            EXPECT_EQ(testsupport::firstJapanese(testsupport::withoutHashtags(text)), "") << tree << ": " << text;
            expectEnglishLinesBreakAtSpaces(*label, tree);
        }
    }
    for (const ShotScreen& shot : shotScreens()) expectShotShows(folder, shot);

    const auto news = engine::readPropertyListFile(fs::path(POMEREL_RESOURCES) / "Lists" / "en" / "News.plist");
    ASSERT_TRUE(news.has_value());
    const engine::ValueArray& storyPages = (*news)["1"]["Texts"].asArray();
    ASSERT_GE(storyPages.size(), 3u);
    const engine::Value first = testsupport::readJsonFile(folder / "09_story_first_page.json");
    const testsupport::FoundNode story = testsupport::findNode(testsupport::topScene(first), "StoryLayer");
    ASSERT_NE(story.node, nullptr);
    EXPECT_TRUE(testsupport::showsText(*story.node, storyPages[0].asString()));

    const engine::Value settingsTree = testsupport::readJsonFile(folder / "31_settings.json");
    const testsupport::FoundNode settings = testsupport::findNode(testsupport::topScene(settingsTree), "SettingsLayer");
    ASSERT_NE(settings.node, nullptr);
    for (const char* text : {"Settings", "Music", "Sound effects", "Mute", "Reduce flashing", "Language", "English"})
        EXPECT_TRUE(testsupport::showsText(*settings.node, text)) << text;
    std::cout << "English tour pictures: " << folder << "\n";
}

// The text of the PNG `file`'s tEXt chunk `keyword`, or "" when it has none.
std::string pngText(const fs::path& file, const std::string& keyword) {
    const std::string png = readFile(file);
    std::size_t at = 8;  // past the signature
    while (at + 12 <= png.size()) {
        const auto byte = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(png[i])); };
        const std::uint32_t length = byte(at) << 24 | byte(at + 1) << 16 | byte(at + 2) << 8 | byte(at + 3);
        if (at + 12 + length > png.size()) break;
        if (png.compare(at + 4, 4, "tEXt") == 0) {
            const std::string body = png.substr(at + 8, length);
            const std::size_t zero = body.find('\0');
            if (zero != std::string::npos && body.substr(0, zero) == keyword) return body.substr(zero + 1);
        }
        at += 12 + length;
    }
    return "";
}

// The contact sheet on the README is made from this very tour: it names the
// shots it shows, and they are the tour's, in its order.
TEST(ScreenshotTour, TheContactSheetIsOfThisTour) {
    std::string names;
    for (const std::string& shot : shotsOf(scriptFile())) names += (names.empty() ? "" : " ") + shot;
    const fs::path sheet = fs::path(POMEREL_SOURCE_DIR) / "docs" / "tour.png";
    EXPECT_EQ(pngText(sheet, "comment"), "tour shots: " + names)
        << sheet << " was made from another tour: run the tour (ctest --test-dir build -R ScreenshotTour), then "
        << "tools/tour-sheet, and commit docs/tour.png";
    const fs::path english = fs::path(POMEREL_SOURCE_DIR) / "docs" / "tour-en.png";
    EXPECT_EQ(pngText(english, "comment"), "tour shots: " + names)
        << english << " was made from another tour: run the tour (ctest --test-dir build -R ScreenshotTour), then "
        << "tools/tour-sheet --english, and commit docs/tour-en.png";
}

// Copying opaque pictures instead of blending them and leaving out the clear
// under a full-screen background must not change a single pixel of any screen.
TEST(ScreenshotTour, FastDrawingGivesTheSameBytesAsPlainDrawing) {
    const fs::path base = fs::path(POMEREL_EXECUTABLE).parent_path();
    const fs::path fast = base / "tour-fast";
    const fs::path plain = base / "tour-reference";
    const auto shots = shotsOf(scriptFile());
    ASSERT_EQ(runTour(fast).exitCode, 0);
    ASSERT_EQ(runTour(plain, {"--reference-drawing"}).exitCode, 0);
    for (const auto& name : shots) {
        const std::string drawn = readFile(fast / name);
        ASSERT_FALSE(drawn.empty()) << name;
        EXPECT_TRUE(drawn == readFile(plain / name)) << name << " differs between " << fast << " and " << plain;
    }
}

// The window draws only what changed since the last frame, clipped to it;
// every frame of the tour so drawn must be the very frame drawn whole the
// plain way (the game itself compares them, pixel for pixel).
TEST(ScreenshotTour, EveryFrameDrawnInPartsIsTheFrameDrawnWhole) {
    const fs::path folder = fs::path(POMEREL_EXECUTABLE).parent_path() / "tour-checked";
    const testsupport::RunResult run = runTour(folder, {"--check-drawing"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const std::regex checked(R"(drawing check: (\d+) frames drawn in parts, each the same as drawn whole)");
    std::smatch match;
    ASSERT_TRUE(std::regex_search(run.err, match, checked)) << run.err;
    // The tour plays some 164 seconds: nearly ten thousand frames.
    EXPECT_GT(std::stol(match[1].str()), 9000);
}

}  // namespace
