// No text the player reads is written in the game's code: every caption
// comes from the word list of the player's language, so no string literal of
// Classes/ or desktop/ holds Japanese writing (comments may quote the game's
// texts). The scanner itself is checked on a small source first.
#include "support/CodeLiterals.h"
#include "support/JapaneseText.h"

#include <gtest/gtest.h>

namespace {

TEST(CodeLiterals, LiteralsAreFoundAndCommentsAreLeftOut) {
    const std::string source = R"src(// a "comment" with 次へ
/* a block "comment" 設定 */
const char* url = "https://example.com/"; // after code "ignored"
char quote = '"';
auto raw = R"x(raw "text")x";
std::string both = "one" "two\"three";
constexpr int big = 1'000'000;
label->setText("次へ");
)src";
    std::vector<std::string> texts;
    for (const auto& literal : testsupport::literalsIn(source)) texts.push_back(literal.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"https://example.com/", "raw \"text\"", "one", "two\\\"three", "次へ"}));
    EXPECT_EQ(testsupport::literalsIn(source).back().line, 8);
}

TEST(CodeLiterals, NoStringInTheGamesCodeHoldsJapanese) {
    const std::filesystem::path source(POMEREL_SOURCE_DIR);
    const auto literals = testsupport::literalsBelow({source / "Classes", source / "desktop"});
    EXPECT_GT(literals.size(), 500u) << "the scan should see the game's literals";
    for (const auto& literal : literals) {
        const std::string japanese = testsupport::firstJapanese(literal.text);
        EXPECT_EQ(japanese, "") << literal.file.lexically_relative(source).string() << ":" << literal.line << " \""
                                << literal.text << "\": move the text into the word lists (content/lists/Words.plist "
                                << "and content/lists/en/Words.plist)";
    }
}

}  // namespace
