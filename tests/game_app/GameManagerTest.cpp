// The shared helpers: picture names, progress text, book pages, random
// placement on a scripted random source, the UTC+9 clock and list loading.
#include "app/GameManager.h"
#include "support/ShellFixture.h"
#include "support/TestFiles.h"
#include "engine/content/ResourceLocator.h"
#include "support/ScriptedRandom.h"
#include "save/SaveKeys.h"

#include <cstdint>
#include <limits>

namespace {

using shelltest::ShellTest;

// Tests GameManager's shared helpers against the fixture's runtime, where the random source, the
// clock and the resource root can each be replaced. Progress and book pages depend on the reached
// flags in SaveKeys, which the tests set first, partly through this helper. It only ever sets
// flags, so a test that needs one cleared must write it itself. The clock tests set a UTC time and
// read it back in UTC+9, and the list tests write plists to a scratch folder and point the
// resources there before loading.
void reachForms(std::initializer_list<int> forms) {
    for (int form : forms) SaveKeys::formReached(form).set(true);
}

TEST_F(ShellTest, CharacterNames) {
    struct Case {
        int variant;
        int form;
        const char* name;
    };
    // The form is written with two digits and the last number is the variant plus one, so variant
    // 4 of form 9 is 09_5. Forms 10 and 11 have exceptions: variants 2, 3 and 4 of form 10 all
    // share 10_3.
    const Case cases[] = {
        {0, 3, "character/character_03_1.png"},  {0, 12, "character/character_12_1.png"},
        {4, 9, "character/character_09_5.png"},  {1, 1, "character/character_01_2.png"},
        {2, 10, "character/character_10_3.png"}, {3, 10, "character/character_10_3.png"},
        {4, 10, "character/character_10_3.png"}, {1, 10, "character/character_10_2.png"},
        {3, 11, "character/character_11_4.png"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameManager::characterName(c.variant, c.form), c.name) << c.variant << "," << c.form;
}

// 5 and -1 lie just outside the variants 0 to 4, and both fall back to the picture of variant 0.
TEST_F(ShellTest, CharacterNameOfAnUnknownVariantIsTheStandingPicture) {
    EXPECT_EQ(GameManager::characterName(5, 4), "character/character_04_1.png");
    EXPECT_EQ(GameManager::characterName(-1, 4), "character/character_04_1.png");
}

TEST_F(ShellTest, ProgressText) {
    struct Case {
        int reached;
        const char* text;
    };
    // The percentage is reached * 100 / 12, rounded down: 7 forms give 58.33 and show 58, 11 give
    // 91.67 and show 91. So 100 appears only when all twelve are reached.
    const Case cases[] = {{0, "進行度 0％"},  {1, "進行度 8％"},   {6, "進行度 50％"},
                          {7, "進行度 58％"}, {11, "進行度 91％"}, {12, "進行度 100％"}};
    for (const Case& c : cases) {
        // Every flag is written, true or false, so nothing from the case before stays set.
        for (int form = 1; form <= 12; ++form) SaveKeys::formReached(form).set(form <= c.reached);
        EXPECT_EQ(GameManager::evolutionAvg(), c.text) << c.reached;
    }
}

TEST_F(ShellTest, ProgressCountsOnlyFormsReached) {
    reachForms({2, 5, 12});
    // 13 and 0 lie on either side of the forms 1 to 12. Their flags are set but not counted, which
    // leaves 3 of 12, or 25 percent.
    SaveKeys::formReached(13).set(true);  // not a form
    SaveKeys::formReached(0).set(true);
    EXPECT_EQ(GameManager::evolutionAvg(), "進行度 25％");
}

// Pages count from zero through the reached forms in rising order, skipping the others: with forms
// 1 and 3 reached, page 1 is story 3. Forms start at 1, so 0 is free to mean that the page has no
// story.
TEST_F(ShellTest, PagesToStories) {
    reachForms({1, 3});
    EXPECT_EQ(GameManager::pageToStory(0), 1);
    EXPECT_EQ(GameManager::pageToStory(1), 3);
    EXPECT_EQ(GameManager::pageToStory(2), 0);
    EXPECT_EQ(GameManager::pageToStory(-1), 0);
}

TEST_F(ShellTest, PagesToStoriesWithNothingReached) { EXPECT_EQ(GameManager::pageToStory(0), 0); }

TEST_F(ShellTest, PagesToStoriesUpToTheLastForm) {
    for (int form = 1; form <= 12; ++form) reachForms({form});
    for (int page = 0; page < 12; ++page) EXPECT_EQ(GameManager::pageToStory(page), page + 1);
    EXPECT_EQ(GameManager::pageToStory(12), 0);
}

TEST_F(ShellTest, RandomPointFromScriptedDraws) {
    // The largest draw shows that the remainder is taken without a sign: 4294967295 mod 540 is 75,
    // so x is 175, and mod 240 is 15, so y is 365. Read as a signed number, the same bits would be
    // -1.
    constexpr std::uint32_t kMax = std::numeric_limits<std::uint32_t>::max();
    struct Case {
        std::uint32_t r1;
        std::uint32_t r2;
        engine::Point point;
    };
    // x = r1 mod 540 + 100, y = r2 mod 240 + 350 on the 640 × 960 screen.
    const Case cases[] = {
        {0, 0, {100, 350}},       {539, 239, {639, 589}},    {540, 240, {100, 350}},
        {1000, 1000, {560, 390}}, {kMax, kMax, {175, 365}},  {0x80000000u, 7, {100 + 0x80000000u % 540, 357}},
    };
    testsupport::ScriptedRandom random;
    runtime().useRandom(random);
    for (const Case& c : cases) {
        random.push({c.r1, c.r2});
        EXPECT_EQ(GameManager::randomPoint(), c.point) << c.r1 << "," << c.r2;
        // A draw left over here would become the x of the next case and shift every draw after it.
        EXPECT_TRUE(random.empty()) << "two draws, x first";
    }
}

// Both ends belong to the area: the largest remainders are 539 and 239, so x reaches 100 + 539 =
// 639 and y reaches 350 + 239 = 589.
TEST_F(ShellTest, RandomPointStaysInItsArea) {
    for (int i = 0; i < 2000; ++i) {
        const engine::Point p = GameManager::randomPoint();
        ASSERT_GE(p.x, 100);
        ASSERT_LE(p.x, 639);
        ASSERT_GE(p.y, 350);
        ASSERT_LE(p.y, 589);
    }
}

TEST_F(ShellTest, Geometry) {
    EXPECT_EQ(GameManager::width(), 640);
    EXPECT_EQ(GameManager::height(), 960);
    EXPECT_EQ(GameManager::center(), (engine::Point{320, 480}));
    EXPECT_EQ(GameManager::centerCharacter(), GameManager::center());
}

TEST_F(ShellTest, ClockReadsTheEngineClock) {
    EXPECT_EQ(GameManager::now(), shelltest::kClockStart);
    // Moves the engine's clock on by one second; now() has to follow it and not the computer's own
    // time.
    stepSeconds(1.0f);
    EXPECT_EQ(GameManager::now(), shelltest::kClockStart + engine::Seconds{1});
    // Past 2038 without overflow.
    clock().set(engine::UnixTime{4102444800});  // 2100-01-01 00:00 UTC
    EXPECT_EQ(GameManager::now(), engine::UnixTime{4102444800});
}

TEST_F(ShellTest, ClockInUtcPlusNine) {
    struct Case {
        engine::UnixTime utc;
        int hour;
        int minute;
        int second;
        int date;
    };
    // date counts days from 2013-01-01 in UTC+9, and a day there starts 32400 seconds before it
    // does in UTC. For 1797948000, adding 32400 and taking away 1356998400 leaves 440982000
    // seconds: 5103 whole days and 82800 seconds, which is 23:00:00.
    const Case cases[] = {
        {engine::UnixTime{1356998400}, 9, 0, 0, 0},          // 2013-01-01 00:00:00 UTC
        {engine::UnixTime{1356998400 - 32400}, 0, 0, 0, 0},  // midnight in UTC+9 on day zero
        {engine::UnixTime{1356998400 - 32400 + 86399}, 23, 59, 59, 0},
        {engine::UnixTime{1356998400 - 32400 + 86400}, 0, 0, 0, 1},
        {shelltest::kClockStart, 9, 45, 56, 5104},           // 2026-12-23 00:45:56 UTC
        {engine::UnixTime{1797948000}, 23, 0, 0, 5103},      // 2026-12-22 14:00:00 UTC
        {engine::UnixTime{4102444800}, 9, 0, 0, 31776},      // 2100-01-01 00:00:00 UTC
    };
    for (const Case& c : cases) {
        clock().set(c.utc);
        EXPECT_EQ(GameManager::hour(), c.hour) << c.utc;
        EXPECT_EQ(GameManager::minute(), c.minute) << c.utc;
        EXPECT_EQ(GameManager::second(), c.second) << c.utc;
        EXPECT_EQ(GameManager::date(), c.date) << c.utc;
    }
}

// Before day zero the division has to round down. One second before it is day -1 with 86399
// seconds gone, or 23:59:59. C++ integer division rounds toward zero and would give day 0 with a
// negative time.
TEST_F(ShellTest, ClockBeforeDayZeroStillGivesATimeOfDay) {
    clock().set(engine::UnixTime{1356998400 - 32400 - 1});  // one second before day zero in UTC+9
    EXPECT_EQ(GameManager::hour(), 23);
    EXPECT_EQ(GameManager::minute(), 59);
    EXPECT_EQ(GameManager::second(), 59);
    EXPECT_EQ(GameManager::date(), -1);
    clock().set(engine::UnixTime{0});
    // The start of Unix time lies many years before day zero; the hour must still fall within a
    // day.
    EXPECT_GE(GameManager::hour(), 0);
    EXPECT_LT(GameManager::hour(), 24);
}

TEST_F(ShellTest, FormatFillsThePrefix) {
    EXPECT_EQ(GameManager::format("%sbg_01.png", "background/"), "background/bg_01.png");
    EXPECT_EQ(GameManager::format(GameManager::kStoryListFormat, GameManager::kListPrefix), "Lists/Storys.plist");
    EXPECT_EQ(GameManager::format("plain.png", "x/"), "plain.png");
    // Only %s is replaced. Both percent signs of %%d stay, where printf would turn them into one.
    EXPECT_EQ(GameManager::format("%s%%d", "a"), "a%%d");
}

TEST_F(ShellTest, ListsLoadFromTheListsFolder) {
    shelltest::ScratchFolder root;
    shelltest::writeText(root.path() / "Lists" / "TestWords.plist",
                         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                         "<key>Push1</key><string>もどってきたよ</string>"
                         "<key>Push3s</key><array><string>a</string><string>b</string></array>"
                         "</dict></plist>\n");
    shelltest::writeText(root.path() / "Lists" / "BrokenWords.plist", "<plist><dict><key>Push1</key><string>");
    // Lists are looked up under this root from here on, so "%sTestWords.plist" becomes
    // Lists/TestWords.plist in the scratch folder.
    runtime().resources().setRoot(root.path());

    const engine::Value words = GameManager::loadList("%sTestWords.plist");
    EXPECT_EQ(words["Push1"].asString(), "もどってきたよ");
    EXPECT_EQ(words["Push3s"].asArray().size(), 2u);

    // A file cut off in the middle and a file that does not exist give the same result, an empty
    // dictionary, so a caller has a single case to handle.
    for (const char* format : {"%sBrokenWords.plist", "%sMissingWords.plist"}) {
        const engine::Value list = GameManager::loadList(format);
        EXPECT_TRUE(list.isDictionary()) << format;
        EXPECT_TRUE(list.asDictionary().empty()) << format;
    }
}

TEST_F(ShellTest, NumbersOutsideTheirRangeAreRepairedOnLoadWithOneLineEach) {
    shelltest::ScratchFolder root;
    // Holds values beyond both ends of the ranges, a nan and both kinds of very large number, next
    // to some in range. 2147483648 is one more than a signed 32-bit integer can hold.
    shelltest::writeText(root.path() / "Lists" / "Storys.plist",
                         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                         "<key>1</key><dict><key>Exp</key><integer>2147483648</integer>"
                         "<key>Small</key><real>nan</real><key>Big</key><real>-1</real></dict>"
                         "<key>2</key><dict><key>Exp</key><integer>0</integer>"
                         "<key>Small</key><real>6.5</real><key>Big</key><real>1e300</real></dict>"
                         "<key>3</key><dict><key>Exp</key><integer>120</integer>"
                         "<key>Small</key><real>3.5</real><key>Big</key><real>12.6</real></dict>"
                         "<key>Bonus</key><dict><key>Small</key><real>-inf</real></dict>"
                         "</dict></plist>\n");
    runtime().resources().setRoot(root.path());

    // The capture spans both loads, so a message repeated by the second one would raise the count
    // of lines below.
    testing::internal::CaptureStderr();
    const engine::Value storys = GameManager::loadList(GameManager::kStoryListFormat);
    GameManager::loadList(GameManager::kStoryListFormat);  // said once, not at every load
    const std::string said = testing::internal::GetCapturedStderr();

    // A number outside its range moves to the nearest limit: Exp runs from 1 to 1000000, Small and
    // Big from 0.01 to 100000. A nan has no nearest limit and takes the lower one.
    EXPECT_EQ(storys["1"]["Exp"].asInt(), 1'000'000);
    EXPECT_FLOAT_EQ(storys["1"]["Small"].asFloat(), 0.01f);
    EXPECT_FLOAT_EQ(storys["1"]["Big"].asFloat(), 0.01f);
    EXPECT_EQ(storys["2"]["Exp"].asInt(), 1);
    EXPECT_FLOAT_EQ(storys["2"]["Big"].asFloat(), 100'000.0f);
    EXPECT_FLOAT_EQ(storys["Bonus"]["Small"].asFloat(), 0.01f);
    // Numbers in range are kept exactly.
    EXPECT_EQ(storys["3"]["Exp"].asInt(), 120);
    // Repair works value by value: this entry's Exp and Big were both changed, while its Small
    // keeps 6.5.
    EXPECT_FLOAT_EQ(storys["2"]["Small"].asFloat(), 6.5f);
    EXPECT_FLOAT_EQ(storys["3"]["Big"].asFloat(), 12.6f);

    EXPECT_NE(said.find("\"1/Exp\" = 2147483648 is outside 1 to 1000000; 1000000 is used"), std::string::npos) << said;
    EXPECT_NE(said.find("\"1/Small\" = nan"), std::string::npos) << said;
    std::size_t lines = 0;
    for (char c : said) lines += c == '\n' ? 1 : 0;
    // The six are Exp, Small and Big of entry 1, Exp and Big of entry 2, and Small of Bonus.
    EXPECT_EQ(lines, 6u) << "one line per repaired value:\n" << said;
}

}  // namespace
