// The in-game web page: its parts and tags, the arrows that follow the
// view's history once a load has ended, the back button that leaves on the
// first page, the log line of each load, and the two web view backends (the
// desktop card, and the host's own view whose history the host keeps).
#include "support/LiveTree.h"
#include "support/MainWorld.h"

#include "dialogs/WebLayer.h"
#include "platform/DesktopWebView.h"
#include "platform/WebPage.h"
#include "platform/WebView.h"

#include "engine/scene/Label.h"

namespace main_test {
namespace {

// A web view with a history the test drives; loads end when the test says.
class FakeWebView : public WebView {
public:
    // Stands in for the list of visited pages, with `at` as the index of the page on show. Both
    // arrow answers are worked out from these two: with two entries and `at` 1, back is possible
    // and forward is not.
    std::vector<std::string> history;
    std::size_t at = 0;
    // Addresses are only noted here. No load starts or ends by itself, so a test can look at the
    // page while its first load is still pending.
    std::vector<std::string> asked;
    bool* stopped = nullptr;  // outlives the view, which may go with its page

    void loadUrl(const std::string& address) override { asked.push_back(address); }
    void stopLoading() override {
        if (stopped) *stopped = true;
    }
    bool canGoBack() const override { return at > 0; }
    // Adding to `at` instead of subtracting from the size keeps an empty history right: 0 + 1 < 0
    // is false, while size() - 1 would wrap round to a huge unsigned value.
    bool canGoForward() const override { return at + 1 < history.size(); }
    // Precondition: canGoBack() holds, since `at` is unsigned and has no guard at 0. The move
    // reports no finished load; a test does that itself with finish() or fail().
    void goBack() override { --at; }
    void goForward() override { ++at; }
    void finish(const std::string& address) { reportFinished(address); }
    void fail(const std::string& address) { reportFailed(address); }
};

// The raw pointers here are borrowed: the scene tree owns the layer, the page and the view. Once a
// page has left the tree, `page` and `fake` must not be used.
class WebLayerTest : public ::testing::Test {
protected:
    WebLayer* openOn(engine::Node& parent, std::unique_ptr<WebView> view) {
        return parent.addChild(WebLayer::create(std::move(view)));
    }
    // Looks two levels down, since the buttons are children of the bar's children. The result is
    // null when no button carries the tag, and press() dereferences it unchecked, so `page` must
    // be set and the tag present.
    engine::Button* header(int tag) const {
        engine::Node* bar = page->childByTag(WebLayer::kHeaderTag);
        for (engine::Node* child : bar->children())
            if (engine::Node* found = child->childByTag(tag)) return dynamic_cast<engine::Button*>(found);
        return nullptr;
    }
    void press(int tag) { world.tapNode(*header(tag)); }
    // Called by the tests that want the fake view and not from SetUp(), because the desktop and
    // host tests create their page without handing in a view.
    void setUpFake() {
        root = runAlone(world, std::make_unique<engine::Layer>());
        auto view = std::make_unique<FakeWebView>();
        // Taken before the move below, which leaves `view` empty.
        fake = view.get();
        page = openOn(*root, std::move(view));
        ASSERT_NE(page, nullptr);
    }

    World world;
    engine::Layer* root = nullptr;
    WebLayer* page = nullptr;
    FakeWebView* fake = nullptr;
};

TEST_F(WebLayerTest, PartsSitWhereTheLayoutPutsThem) {
    setUpFake();
    const engine::Node* view = page->childByTag(WebLayer::kWebViewTag);
    ASSERT_EQ(view, fake);
    EXPECT_EQ(view->anchor().x, 0.5f);
    EXPECT_EQ(view->anchor().y, 1.0f);
    // With the anchor in the middle of the top edge, the view spans x from 320 - 320 = 0 to 640
    // and y from 860 - 860 = 0 to 860. The 100 left up to 960 is the bar's height.
    EXPECT_EQ(view->position().x, 320);
    EXPECT_EQ(view->position().y, 860);
    EXPECT_EQ(view->contentSize(), (engine::Size{640, 860}));
    const engine::Node* bar = page->childByTag(WebLayer::kHeaderTag);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->contentSize(), (engine::Size{640, 100}));
    EXPECT_EQ(bar->position().y, 960);
    auto* back = dynamic_cast<engine::TextButton*>(header(WebLayer::kBackButtonTag));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->label()->text(), "＜ 前に戻る");
    EXPECT_EQ(back->position().x, 16);
    EXPECT_EQ(back->position().y, 50);
    EXPECT_EQ(header(WebLayer::kBackArrowTag)->position().x, 260);
    EXPECT_EQ(header(WebLayer::kForwardArrowTag)->position().x, 380);
    EXPECT_EQ(header(WebLayer::kBackArrowTag)->scaleX(), 0.6f);
    // Comparing the whole list also proves that opening the page asks for one load and no more.
    EXPECT_EQ(fake->asked, (std::vector<std::string>{webpage::address()}));
}

TEST_F(WebLayerTest, ArrowsWaitForTheFirstLoadThenFollowTheHistory) {
    setUpFake();
    fake->history = {"https://a.example/", "https://b.example/"};
    fake->at = 1;
    // The history already allows going back, yet the arrow stays off because no load has ended.
    EXPECT_FALSE(header(WebLayer::kBackArrowTag)->isEnabled());
    EXPECT_FALSE(header(WebLayer::kForwardArrowTag)->isEnabled());
    testing::internal::CaptureStderr();
    fake->finish("https://b.example/");
    EXPECT_NE(testing::internal::GetCapturedStderr().find("didFinishLoading... https://b.example/"), std::string::npos);
    EXPECT_TRUE(header(WebLayer::kBackArrowTag)->isEnabled());
    EXPECT_FALSE(header(WebLayer::kForwardArrowTag)->isEnabled());

    press(WebLayer::kBackArrowTag);
    testing::internal::CaptureStderr();
    // A failed load refreshes the arrows just as a finished one does. The press moved `at` from 1
    // to 0, so now only forward is possible.
    fake->fail("https://a.example/");
    EXPECT_NE(testing::internal::GetCapturedStderr().find("didFailLoading... https://a.example/"), std::string::npos);
    EXPECT_FALSE(header(WebLayer::kBackArrowTag)->isEnabled());
    EXPECT_TRUE(header(WebLayer::kForwardArrowTag)->isEnabled());
}

TEST_F(WebLayerTest, TheBackButtonGoesBackAPageAndLeavesOnTheFirst) {
    setUpFake();
    fake->history = {"https://a.example/", "https://b.example/"};
    fake->at = 1;
    bool stopped = false;
    fake->stopped = &stopped;
    fake->finish("https://b.example/");
    press(WebLayer::kBackButtonTag);
    EXPECT_EQ(fake->at, 0u) << "after following a link, back goes back one page";
    // The frame gives a removal time to take effect; without it, the child count below could not
    // tell a page that stays from one about to go.
    world.step();
    EXPECT_EQ(root->children().size(), 1u);
    EXPECT_FALSE(stopped);
    // No load end was reported since the first press, so the page has to leave on the view's
    // history as it now stands, with `at` 0.
    press(WebLayer::kBackButtonTag);
    // Loading stops during the press itself, before the frame that takes the page out of the tree.
    EXPECT_TRUE(stopped);
    world.step();
    EXPECT_TRUE(root->children().empty()) << "on the first page the web page closes";
}

TEST_F(WebLayerTest, TheDesktopCardFinishesAtOnceAndOpensThePageThroughTheHost) {
    root = runAlone(world, std::make_unique<engine::Layer>());
    // The capture has to begin before the page is created, because the card reports its load as
    // finished while the page is being set up.
    testing::internal::CaptureStderr();
    page = root->addChild(WebLayer::create());
    const std::string log = testing::internal::GetCapturedStderr();
    ASSERT_NE(page, nullptr);
    EXPECT_NE(log.find(std::string("didFinishLoading... ") + webpage::address()), std::string::npos) << log;
    auto* card = dynamic_cast<DesktopWebView*>(page->webView());
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->address(), webpage::address());
    EXPECT_FALSE(header(WebLayer::kBackArrowTag)->isEnabled());
    EXPECT_FALSE(header(WebLayer::kForwardArrowTag)->isEnabled());
    std::vector<std::string> texts;
    for (engine::Node* child : card->children())
        if (auto* label = dynamic_cast<engine::Label*>(child)) texts.push_back(label->text());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "our page"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), webpage::address()), texts.end());

    // Drops the calls made while the page opened, so the single call expected below can only come
    // from the presses.
    world.host().clearCalls();
    for (engine::Node* child : card->children())
        if (auto* menu = dynamic_cast<engine::Menu*>(child)) world.press(menu);
    ASSERT_EQ(world.host().calls().size(), 1u);
    EXPECT_EQ(world.host().calls()[0].name, "launchUrl");
    EXPECT_EQ(world.host().calls()[0].args, (std::vector<std::string>{webpage::address()}));
}

// A host with a web view of its own whose history the test sets, as the
// player's taps in that view would; it records what the page asks of it.
struct ViewHost : testsupport::RecordingHost {
    platform::WebHistory history;
    // Counts the history queries apart from the recorded calls. They come every frame, and
    // recording them would upset the exact call count checked below.
    int asked = 0;

    bool hasWebView() const override { return true; }
    void showWebView(const std::string& address, float x, float y, float width, float height) override {
        record("showWebView", {address, platform::hostText(x), platform::hostText(y), platform::hostText(width),
                               platform::hostText(height)});
    }
    void hideWebView() override { record("hideWebView", {}); }
    platform::WebHistory webViewHistory() override {
        ++asked;
        return history;
    }
};

class HostWebViewTest : public WebLayerTest {
protected:
    void SetUp() override {
        // The host must be in place before WebLayer::create(), which picks the host's view or the
        // desktop card by asking it.
        platform::Host::set(&host);
        root = runAlone(world, std::make_unique<engine::Layer>());
        page = root->addChild(WebLayer::create());
        ASSERT_NE(page, nullptr);
    }
    // `host` is destroyed before `world`, which belongs to the base class, so the world's own host
    // is put back first and no pointer to a dead one remains.
    void TearDown() override { platform::Host::set(&world.host()); }

    ViewHost host;
};

TEST_F(HostWebViewTest, ThePageIsShownOverTheViewAndTakenAwayWithIt) {
    ASSERT_NE(page->webView(), nullptr);
    EXPECT_EQ(dynamic_cast<DesktopWebView*>(page->webView()), nullptr) << "no desktop card under the host's view";
    EXPECT_EQ(testsupport::firstOf<DesktopWebView>(*root), nullptr);
    press(WebLayer::kBackButtonTag);
    world.step();
    ASSERT_EQ(host.calls().size(), 2u);
    // The rectangle matches the view's layout: x is 320 - 640 / 2 = 0 and y is 860 - 860 = 0.
    EXPECT_EQ(host.calls()[0].args, (std::vector<std::string>{webpage::address(), "0", "0", "640", "860"}));
    EXPECT_EQ(host.calls()[1].name, "hideWebView");
    EXPECT_TRUE(root->children().empty());
}

struct ArrowCase {
    const char* what;
    platform::WebHistory history;
};

TEST_F(HostWebViewTest, TheArrowsFollowTheHistoryOfTheHostsView) {
    // The rows run in order on one page, so the last one checks that both arrows go off again
    // after being on.
    const ArrowCase cases[] = {
        {"no history", {false, false}},
        {"back only: a link was followed", {true, false}},
        {"forward only: back on the first page", {false, true}},
        {"both", {true, true}},
        {"no history again", {false, false}},
    };
    for (const ArrowCase& c : cases) {
        host.history = c.history;
        world.step();  // the view looks every frame: the taps in it are the host's
        EXPECT_EQ(header(WebLayer::kBackArrowTag)->isEnabled(), c.history.canGoBack) << c.what;
        EXPECT_EQ(header(WebLayer::kForwardArrowTag)->isEnabled(), c.history.canGoForward) << c.what;
    }
}

TEST_F(HostWebViewTest, BackGoesBackAPageInTheHostsViewAndLeavesOnlyWithoutHistory) {
    host.history = {true, false};
    // The arrows take up a new history only on a frame, so each change of it needs a step before
    // the presses that depend on it.
    world.step();
    press(WebLayer::kBackButtonTag);
    press(WebLayer::kForwardArrowTag);  // nothing ahead: not asked
    // Set by hand, because this host's history does not move when the page asks it to go back.
    host.history = {false, true};
    world.step();
    press(WebLayer::kForwardArrowTag);
    press(WebLayer::kBackArrowTag);  // nothing behind: not asked
    EXPECT_EQ(host.count("webViewGoBack"), 1);
    EXPECT_EQ(host.count("webViewGoForward"), 1);
    EXPECT_EQ(host.count("hideWebView"), 0);
    EXPECT_EQ(root->children().size(), 1u) << "after following a link, back goes back one page";

    // Forward is still possible here, but only the lack of a page behind decides that the button
    // leaves.
    press(WebLayer::kBackButtonTag);
    world.step();
    EXPECT_EQ(host.count("hideWebView"), 1);
    EXPECT_TRUE(root->children().empty()) << "on the first page the web page closes";
    // Read after the frame that removed the page, so one more query in the next frame would show
    // up as a difference.
    const int asked = host.asked;
    world.step();
    EXPECT_EQ(host.asked, asked) << "a page taken away is not asked about";
}

// Searching backwards from position 0 can match only at the very start, which makes this a prefix
// test.
TEST(WebPageAddress, IsAnHttpsAddress) { EXPECT_EQ(std::string(webpage::address()).rfind("https://", 0), 0u); }

}  // namespace
}  // namespace main_test
