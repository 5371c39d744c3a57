// The game's two languages: the codes, the locale rule, where each
// language's lists and pictures are found, the captions filled with their
// numbers, and a running game that reads every list in its language.
#include "app/GameLanguage.h"
#include "app/GameManager.h"
#include "app/GameWords.h"
#include "save/GameSettings.h"
#include "save/SaveKeys.h"
#include "support/ShellFixture.h"

#include "engine/app/Engine.h"
#include "engine/content/ResourceLocator.h"

namespace {

using shelltest::ShellTest;

// Tests how the game's language is chosen and what follows from it. The first tests ask
// GameLanguage directly for codes, the locale rule and the folders, and GameWords for filled
// captions. The later ones run on the shell fixture and follow the chosen language through
// GameManager's list names to the loaded lists and captions. The language in use is shared state
// that outlasts a test, so the English fixture sets it before the shell starts and puts Japanese
// back afterwards.
TEST(GameLanguage, CodesNameTheLanguagesBothWays) {
    EXPECT_EQ(GameLanguage::code(Language::japanese), "ja");
    EXPECT_EQ(GameLanguage::code(Language::english), "en");
    for (Language language : GameLanguage::all()) EXPECT_EQ(GameLanguage::fromCode(GameLanguage::code(language)), language);
    // Codes match exactly: another case, an added region, the language's full name or a leading
    // space gives no language instead of a near guess.
    for (const char* unknown : {"", "fr", "EN", "en_US", "japanese", " ja"}) {
        EXPECT_EQ(GameLanguage::fromCode(unknown), std::nullopt) << unknown;
    }
}

// The first variable that is neither unset nor empty decides, in the order LC_ALL, LC_MESSAGES,
// LANG. With "", "ja_JP.UTF-8" and "en_US.UTF-8" the empty LC_ALL is passed over and LC_MESSAGES
// gives Japanese. A locale that names a language other than Japanese, such as de_DE or fr_FR,
// gives English.
TEST(GameLanguage, TheLocaleChoosesJapaneseOnlyForJapaneseAndForNone) {
    const struct {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        Language expected;
    } cases[] = {
        {nullptr, nullptr, nullptr, Language::japanese},  // no locale at all
        {"", "", "", Language::japanese},
        {nullptr, nullptr, "ja_JP.UTF-8", Language::japanese},
        {nullptr, nullptr, "ja", Language::japanese},
        {nullptr, nullptr, "en_US.UTF-8", Language::english},
        {nullptr, nullptr, "en_GB@euro", Language::english},
        {nullptr, nullptr, "de_DE.UTF-8", Language::english},
        {nullptr, nullptr, "C", Language::japanese},  // C and POSIX name no language
        {nullptr, nullptr, "C.UTF-8", Language::japanese},
        {nullptr, nullptr, "POSIX", Language::japanese},
        {"en_US.UTF-8", "ja_JP.UTF-8", "ja_JP.UTF-8", Language::english},  // LC_ALL wins
        {"", "ja_JP.UTF-8", "en_US.UTF-8", Language::japanese},            // then LC_MESSAGES
        {nullptr, "", "en_US.UTF-8", Language::english},                   // then LANG
        {"fr_FR.UTF-8", nullptr, nullptr, Language::english},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GameLanguage::fromLocale(c.lcAll, c.lcMessages, c.lang), c.expected)
            << (c.lcAll ? c.lcAll : "(unset)") << " / " << (c.lcMessages ? c.lcMessages : "(unset)") << " / "
            << (c.lang ? c.lang : "(unset)");
    }
}

// The order of the paths matters: a picture with an English version is found in Images/en first,
// and one without falls back to the shared Images folder.
TEST(GameLanguage, JapaneseKeepsTheGamesFoldersAndEnglishLooksInItsOwnFirst) {
    EXPECT_EQ(GameLanguage::listPrefix(Language::japanese), "Lists/");
    EXPECT_EQ(GameLanguage::listPrefix(Language::english), "Lists/en/");
    EXPECT_EQ(GameLanguage::searchPaths(Language::japanese), std::vector<std::string>{"Images"});
    EXPECT_EQ(GameLanguage::searchPaths(Language::english), (std::vector<std::string>{"Images/en", "Images"}));
}

TEST(GameLanguage, AChoiceInTheSettingsHoldsFromTheNextStart) {
    // The dialogs are built once with their texts: switching mid-run would
    // leave them in the old language beside new ones in the new.
    GameSettings::current().setLanguage(Language::english);
    EXPECT_EQ(GameSettings::current().values().language, Language::english);
    // The settings already hold English, yet current() still answers with the language this run
    // began with.
    EXPECT_EQ(GameLanguage::current(), Language::japanese);
    // Puts default values back in the settings, so the English choice does not stay behind.
    GameSettings::current().replace({});
}

TEST(GameWords, PlaceholdersAreFilledOnceAndNeverReadAsAFormat) {
    EXPECT_EQ(GameWords::filled("%d 個", 3), "3 個");
    EXPECT_EQ(GameWords::filled("You have %d", -2), "You have -2");
    EXPECT_EQ(GameWords::filled("進行度 %d％", 100), "進行度 100％");
    // The last percent sign has nothing after it. A printf-style format would read it as an
    // unfinished conversion; here it is plain text.
    EXPECT_EQ(GameWords::filled("Progress %d%", 58), "Progress 58%");
    EXPECT_EQ(GameWords::filled("回復まで%s", "12:05"), "回復まで12:05");
    // One call fills one placeholder, the first; the second %s stays in the text.
    EXPECT_EQ(GameWords::filled("%s and %s", "one"), "one and %s");
    EXPECT_EQ(GameWords::filled("no number", 5), "no number");
    EXPECT_EQ(GameWords::filled("%n %x %s", "ok"), "%n %x ok") << "anything else stays as it is";
    EXPECT_EQ(GameWords::filled("%d", "text"), "%d") << "a number's slot takes no text";
}

class EnglishGame : public ShellTest {
protected:
    void SetUp() override {
        // Must come before the shell's own set-up, so that whatever it builds is built with
        // English in force.
        GameLanguage::use(Language::english);
        ShellTest::SetUp();
    }
    void TearDown() override {
        ShellTest::TearDown();
        // The language is put back only after the shell is torn down, in the reverse order of
        // SetUp; otherwise later tests that expect Japanese would run in English.
        GameLanguage::use(Language::japanese);
    }
};

TEST_F(EnglishGame, ListsAndCaptionsComeFromTheEnglishLists) {
    EXPECT_EQ(GameManager::listName(GameManager::kStoryListFormat), "Lists/en/Storys.plist");
    // The title shows that the English file was really read, not only that its path was named.
    EXPECT_EQ(GameManager::loadList(GameManager::kStoryListFormat)["1"]["Title"].asString(), "Fluffball");
    EXPECT_EQ(GameManager::loadList(GameManager::kStoryListFormat)["1"]["Exp"].asInt(), 60);
    EXPECT_EQ(GameWords::text("Next"), "Next");
    SaveKeys::formReached(1).set(true);
    // One form of twelve is 8.33 percent, cut to 8, and the caption around the number comes from
    // the English words.
    EXPECT_EQ(GameManager::evolutionAvg(), "Progress 8%");
}

TEST_F(ShellTest, AJapaneseGameReadsTheListsWhereTheyAlwaysWere) {
    EXPECT_EQ(GameLanguage::current(), Language::japanese);
    EXPECT_EQ(GameManager::listName(GameManager::kWordListFormat), "Lists/Words.plist");
    EXPECT_EQ(GameWords::text("Next"), "次へ");
    // text() returns the caption with its placeholder still in it; putting the number in is left
    // to filled().
    EXPECT_EQ(GameWords::text("ItemCount"), "%d 個");
}

}  // namespace
