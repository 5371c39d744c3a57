// Finding nodes for tap-node: by class, tag, image, and "/" paths through the
// tree, never through what the player cannot see.
#include "engine/platform/NodeQuery.h"

#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

namespace querytree {

// Screens of their own class, so queries can name them.
class GameLayer : public engine::Layer {};
// Queries call it plain MenuLayer, without the namespace. The test tree holds two of them, one
// visible and one hidden, so a query by class alone has to choose.
class MenuLayer : public engine::Layer {};
class StoryLayer : public engine::Layer {};

}  // namespace querytree

namespace engine {
namespace {

// Fills the frame by hand. Its name is what a query step starting with @ is compared with, and the
// tag is what follows a # in a query.
std::unique_ptr<Sprite> picture(const std::string& name, int tag) {
    SpriteFrame frame;
    frame.name = name;
    frame.rect = {{0, 0}, {40, 20}};
    auto sprite = std::make_unique<Sprite>(frame);
    sprite->setTag(tag);
    return sprite;
}

// Scene
//   GameLayer #1
//     MenuLayer #3
//       Sprite #10 "pb_close.png"
//       Sprite #11 "pb_help.png"      hidden
//     MenuLayer #4                     hidden
//       Sprite #12 "pb_hidden.png"
//   StoryLayer #2
//     Sprite #20 "pb_close.png"
//     Sprite #21 "background/title2.png"
class NodeQueryTree : public ::testing::Test {
public:
    NodeQueryTree() {
        // The last argument is the tag. The game branch goes in before the story branch with the
        // same middle argument, so its nodes come first when a query fits both.
        game = scene.addChild(std::make_unique<querytree::GameLayer>(), 0, 1);
        menu = game->addChild(std::make_unique<querytree::MenuLayer>(), 0, 3);
        // Given the node alone, addChild leaves the tag that picture has set, which queries such
        // as Sprite#20 depend on.
        close = menu->addChild(picture("pb_close.png", 10));
        help = menu->addChild(picture("pb_help.png", 11));
        help->setVisible(false);
        hiddenMenu = game->addChild(std::make_unique<querytree::MenuLayer>(), 0, 4);
        hiddenMenu->setVisible(false);
        // This sprite is not hidden itself, only its parent is, so failing to find it shows that
        // the search does not go below a hidden node. No pointer is kept, as no case expects it.
        hiddenMenu->addChild(picture("pb_hidden.png", 12));
        story = scene.addChild(std::make_unique<querytree::StoryLayer>(), 0, 2);
        storyClose = story->addChild(picture("pb_close.png", 20));
        title = story->addChild(picture("background/title2.png", 21));
    }

    // A query that does not parse records a failure and gives null, so a case that expects null
    // cannot pass on a mistyped query.
    Node* find(const std::string& text) {
        std::string error;
        const std::optional<NodeQuery> query = NodeQuery::parse(text, &error);
        EXPECT_TRUE(query) << text << ": " << error;
        return query ? query->findFirstVisible(scene) : nullptr;
    }

    // Holds the tree for the length of a test. The pointers below refer to nodes inside it and own
    // nothing.
    Scene scene;
    Node* game = nullptr;
    Node* menu = nullptr;
    Node* close = nullptr;
    Node* help = nullptr;
    Node* hiddenMenu = nullptr;
    Node* story = nullptr;
    Node* storyClose = nullptr;
    Node* title = nullptr;
};

TEST_F(NodeQueryTree, MatchesTheFirstVisibleNodeInDrawOrder) {
    struct Case {
        const char* query;
        Node* NodeQueryTree::*expected;  // null member: nothing matches
    };
    // Two sprites share the image pb_close.png. The bare @pb_close.png gives #10, which is drawn
    // first, while StoryLayer/@pb_close.png narrows the search to #20.
    const Case cases[] = {
        {"GameLayer", &NodeQueryTree::game},
        {"MenuLayer", &NodeQueryTree::menu},
        {"MenuLayer#3", &NodeQueryTree::menu},
        {"#3", &NodeQueryTree::menu},
        {"Sprite", &NodeQueryTree::close},
        {"Sprite#20", &NodeQueryTree::storyClose},
        {"#21", &NodeQueryTree::title},
        {"@pb_close.png", &NodeQueryTree::close},
        {"@background/title2.png", &NodeQueryTree::title},
        {"StoryLayer/@pb_close.png", &NodeQueryTree::storyClose},
        {"GameLayer/MenuLayer#3/Sprite", &NodeQueryTree::close},
        {"GameLayer/Sprite", &NodeQueryTree::close},  // a step may skip levels
        {"StoryLayer/Sprite#21", &NodeQueryTree::title},
        {"Scene/StoryLayer", &NodeQueryTree::story},
        // Hidden nodes and everything under them are skipped.
        {"MenuLayer#4", nullptr},
        {"#11", nullptr},
        {"@pb_help.png", nullptr},
        {"@pb_hidden.png", nullptr},
        {"Sprite#12", nullptr},
        // Paths must run downwards.
        {"StoryLayer/MenuLayer", nullptr},
        {"Sprite/GameLayer", nullptr},
        {"MenuLayer/@background/title2.png", nullptr},
        {"Nothing", nullptr},
        {"Sprite#99", nullptr},
        {"@pb_close", nullptr},  // the whole name, not a prefix
    };
    for (const Case& c : cases) {
        // The table holds pointers to members, which are resolved here against the fixture of the
        // running test.
        Node* expected = c.expected ? this->*c.expected : nullptr;
        EXPECT_EQ(find(c.query), expected) << c.query;
    }
}

TEST_F(NodeQueryTree, TheRootItselfCanMatch) { EXPECT_EQ(find("Scene"), &scene); }

TEST_F(NodeQueryTree, ShowingAHiddenNodeMakesItFindable) {
    EXPECT_EQ(find("@pb_help.png"), nullptr);
    // Visibility is looked up during each search, so the change counts at once.
    help->setVisible(true);
    EXPECT_EQ(find("@pb_help.png"), help);
    close->setVisible(false);
    // With #10 hidden, the next sprite under the same menu is #11, which was shown just above.
    EXPECT_EQ(find("MenuLayer/Sprite"), help);
}

TEST_F(NodeQueryTree, NothingIsFoundUnderAHiddenAncestorOfTheSearchRoot) {
    const std::optional<NodeQuery> query = NodeQuery::parse("Sprite");
    ASSERT_TRUE(query);
    // The search starts at menu, but its parent game is looked at too: once game is hidden, the
    // same parsed query finds nothing below menu.
    EXPECT_EQ(query->findFirstVisible(*menu), close);
    game->setVisible(false);
    EXPECT_EQ(query->findFirstVisible(*menu), nullptr);
}

TEST(NodeQueryParse, SplitsStepsIntoClassTagAndImage) {
    // An image name runs to the end of the query, so the slash in help/page1.png belongs to the
    // name and the text has three steps, not four.
    const std::optional<NodeQuery> query = NodeQuery::parse("GameScene/MenuLayer#3/@help/page1.png");
    ASSERT_TRUE(query);
    EXPECT_EQ(query->text(), "GameScene/MenuLayer#3/@help/page1.png");
    ASSERT_EQ(query->steps().size(), 3u);
    EXPECT_EQ(query->steps()[0].className, "GameScene");
    EXPECT_FALSE(query->steps()[0].tag);
    EXPECT_EQ(query->steps()[1].className, "MenuLayer");
    EXPECT_EQ(query->steps()[1].tag, 3);
    EXPECT_EQ(query->steps()[2].image, "help/page1.png");

    // Tags may be negative. A step without a class name leaves it empty, and such a step fits a
    // node of whatever class.
    const std::optional<NodeQuery> tagOnly = NodeQuery::parse("#-1");
    ASSERT_TRUE(tagOnly);
    EXPECT_TRUE(tagOnly->steps()[0].className.empty());
    EXPECT_EQ(tagOnly->steps()[0].tag, -1);
}

TEST(NodeQueryParse, RefusesMalformedQueriesWithAReason) {
    // Covers empty steps, a # without a whole number after it, an @ without a name, a class and an
    // image mixed in one step, and a tag too large for a 32-bit int.
    const char* bad[] = {"", "/", "A/", "/A", "A//B", "A#", "A#x", "A#3x", "#", "@", "A/@", "Menu@x.png",
                         "#99999999999"};
    for (const char* text : bad) {
        std::string error;
        EXPECT_FALSE(NodeQuery::parse(text, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

}  // namespace
}  // namespace engine
