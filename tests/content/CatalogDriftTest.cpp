// The catalog and the code cannot drift apart: every quoted content name in
// the game's sources (ending in .png, .mp3, .plist or .ttf) must be in the
// catalog, so the content check covers everything the game reads.
#include "ContentSupport.h"

#include <regex>
#include <sstream>

namespace {

struct Literal {
    std::string text;
    std::string where;  // file:line
};

std::vector<Literal> contentLiterals(const content::fs::path& folder) {
    std::vector<Literal> out;
    const std::regex quoted(R"re("((?:[^"\\\n]|\\.)*\.(?:png|mp3|plist|ttf))")re");
    for (const auto& item : content::fs::recursive_directory_iterator(folder)) {
        if (!item.is_regular_file() || item.path().extension() != ".cpp") continue;
        // The catalog's own building blocks are not names the game reads.
        if (item.path().filename() == "ContentCatalog.cpp") continue;
        std::ifstream in(item.path());
        std::string line;
        int number = 0;
        while (std::getline(in, line)) {
            ++number;
            for (std::sregex_iterator it(line.begin(), line.end(), quoted), end; it != end; ++it) {
                std::string text = (*it)[1].str();
                // A bare extension glued onto a built name carries no name of its own.
                if (text.front() == '.') continue;
                out.push_back({text, content::fs::relative(item.path(), POMEREL_SOURCE_DIR).string() + ":" +
                                         std::to_string(number)});
            }
        }
    }
    return out;
}

TEST(ContentCatalog, KnowsEveryContentNameTheGameCodeQuotes) {
    const auto literals = contentLiterals(content::fs::path(POMEREL_SOURCE_DIR) / "Classes");
    ASSERT_FALSE(literals.empty()) << "found no content names in Classes/; has the folder moved?";
    std::ostringstream missing;
    for (const auto& literal : literals) {
        if (!ContentCatalog::knows(literal.text)) missing << "  \"" << literal.text << "\" at " << literal.where << "\n";
    }
    EXPECT_TRUE(missing.str().empty())
        << "The game's code reads content names that Classes/app/ContentCatalog.cpp does not list:\n"
        << missing.str()
        << "Add each of them (or the format it is built with, with its expansion) to ContentCatalog.cpp, "
           "and add the file to content/ so the build makes it.";
}

TEST(ContentCatalog, KnowsNamesFormatsAndBareFileNamesOnly) {
    struct Case {
        const char* literal;
        bool known;
    };
    const Case cases[] = {
        {"touchstart.png", true},
        {"background/title2.png", true},
        {"bg_03.png", true},                 // handed to changeBackground, which adds "background/"
        {"button.mp3", true},                // handed to playEffect, which adds "Sounds/se/"
        {"%sStorys.plist", true},
        {"character/character_%02d%s.png", true},
        {"fonts/arial.ttf", true},
        {"Images/ending_scene/bg_end04_2.png", true},
        {"touchstart2.png", false},
        {"ackground/title2.png", false},
        {"%sStory.plist", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(ContentCatalog::knows(c.literal), c.known) << c.literal;
}

}  // namespace
