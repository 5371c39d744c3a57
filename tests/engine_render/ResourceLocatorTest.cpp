// Content lookup: "Images" before the root, and no name may reach outside
// the content tree.
#include "engine/content/ResourceLocator.h"
#include "RenderTestSupport.h"

namespace {

using engine::ResourceLocator;
using rendertest::kRenderFixtures;

// Mirrors a setup with one search path, returned by value so that each test has its own locator.
ResourceLocator gameLocator() {
    ResourceLocator locator(kRenderFixtures);
    locator.setSearchPaths({"Images"});
    return locator;
}

// "both.png" exists in both places and must come from Images. The other two are found only below
// the root, which is tried when the search path has no match.
TEST(ResourceLocator, ImagesComeFirstThenTheRoot) {
    ResourceLocator locator = gameLocator();
    auto both = locator.find("both.png");
    ASSERT_TRUE(both);
    EXPECT_EQ(*both, std::filesystem::path(kRenderFixtures) / "Images" / "both.png");
    auto rootOnly = locator.find("quad.png");
    ASSERT_TRUE(rootOnly);
    EXPECT_EQ(*rootOnly, std::filesystem::path(kRenderFixtures) / "quad.png");
    auto inFolder = locator.find("background/white.png");
    ASSERT_TRUE(inFolder);
    EXPECT_EQ(*inFolder, std::filesystem::path(kRenderFixtures) / "background" / "white.png");
}

TEST(ResourceLocator, WithoutSearchPathsOnlyTheRootCounts) {
    ResourceLocator locator(kRenderFixtures);
    EXPECT_EQ(*locator.find("both.png"), std::filesystem::path(kRenderFixtures) / "both.png");
    EXPECT_FALSE(locator.find("red.png"));
    // Naming the folder outright still works without search paths, because the name is then taken
    // relative to the root.
    EXPECT_TRUE(locator.find("Images/red.png"));
}

TEST(ResourceLocator, MissingFilesAndFoldersAreNotFound) {
    ResourceLocator locator = gameLocator();
    EXPECT_FALSE(locator.find("nothing_here.png"));
    EXPECT_FALSE(locator.find("background"));  // a folder is not a file
    EXPECT_FALSE(locator.find("Images"));
}

TEST(ResourceLocator, NamesThatCouldLeaveTheContentTreeAreRefusedWithALine) {
    // The string with a zero byte needs its explicit length of 13; without it the text would end
    // at the zero and become the ordinary "quad.png". "background/.." is refused although it would
    // not leave the tree, so the rule looks at the name's parts and not at where they lead.
    const std::string refused[] = {
        "/etc/passwd",
        "../render/quad.png",
        "..",
        "background/../../lists/Sample.plist",
        "background/..",
        "Images\\..\\quad.png",
        std::string("quad.png\0.txt", 13),
        "",
    };
    ResourceLocator locator = gameLocator();
    for (const auto& name : refused) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(ResourceLocator::isSafeName(name));
        std::string said = rendertest::stderrOf([&] { EXPECT_FALSE(locator.find(name)); });
        EXPECT_LE(rendertest::lineCount(said), 1) << said;
    }
    // This name is used nowhere else in the test, so its line cannot have been logged earlier.
    std::string said = rendertest::stderrOf([&] { locator.find("../secret_for_this_test.png"); });
    EXPECT_NE(said.find("refused resource name \"../secret_for_this_test.png\""), std::string::npos) << said;
}

// Only a whole path part equal to ".." is forbidden. Two dots inside a part, as in "a..b.png" or
// "..hidden", are harmless, and so are percent signs and non-ASCII letters.
TEST(ResourceLocator, OrdinaryNamesAreSafe) {
    const char* safe[] = {"quad.png", "background/bg_01.png", "Lists/%sStorys.plist", "a..b.png", "..hidden",
                          "Images/ending_scene/01.png", "進行度.png"};
    for (const char* name : safe) EXPECT_TRUE(ResourceLocator::isSafeName(name)) << name;
}

}  // namespace
