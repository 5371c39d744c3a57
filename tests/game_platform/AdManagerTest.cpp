// The ad slots: networks started once in order, and called only when a
// slot's state changes; nothing but the icons before the start.
#include "support/ShellFixture.h"
#include "app/Events.h"
#include "engine/events/EventBus.h"
#include "platform/ads/AdConfig.h"
#include "platform/ads/AdManager.h"
#include "platform/GameLauncher.h"

#include <functional>
#include <regex>

namespace {

using platform::HostCall;

// Each test gets its own AdManager, built with the fixture, so it begins unstarted and with no
// slot shown. It is separate from the one AdManager::getInstance() returns, which the launcher
// tests at the end use. What a manager sends to the networks is read back from the calls recorded
// in host_, so a test clears that record before the step it wants to measure.
class AdManagerTest : public shelltest::ShellTest {
protected:
    // Keeps only the names, in the order the calls were made, so one comparison catches a missing,
    // an extra and a swapped call alike.
    std::vector<std::string> callNames() const {
        std::vector<std::string> names;
        for (const auto& call : host_.calls()) names.push_back(call.name);
        return names;
    }
    // Starts the networks and then drops the eight start calls from the record, so that later
    // counts hold only what the test itself caused.
    void startAds() {
        ads_.initAd();
        host_.clearCalls();
    }
    AdManager ads_;
};

TEST_F(AdManagerTest, StartsEveryNetworkInOrder) {
    ads_.initAd();
    EXPECT_TRUE(ads_.initialized());
    const std::vector<std::string> expected = {
        "adInit",
        "AdStirPlugin.createBanner",
        "AmoAdPlugin.createBanner",
        "IMobileModule.registerSpotFullScreen",
        "NendInterstitialModule.createNADInterstitial",
        "GameFeadModule.initAd",
        "GameFeadModule.createIcon",
        "GameFeadModule.createMenuIcon",
    };
    // The order is part of the check: the whole list is compared, not just which names occur in
    // it.
    EXPECT_EQ(callNames(), expected);
    const auto& calls = host_.calls();
    // This has to stop the test on a mismatch, because the lines below index up to calls[5].
    ASSERT_EQ(calls.size(), expected.size());
    EXPECT_EQ(calls[1].args, (std::vector<std::string>{adconfig::kAdStirMediaId, "1"}));
    // The last two arguments are the view's scale, which is 1 on the fixture's default screen; the
    // next test varies it.
    EXPECT_EQ(calls[2].args, (std::vector<std::string>{adconfig::kAmoAdNativeId, "158", "284", "1", "1"}));
    EXPECT_EQ(calls[3].args, (std::vector<std::string>{adconfig::kIMobilePublisherId, adconfig::kIMobileMediaId,
                                                       adconfig::kIMobileSpotId}));
    EXPECT_EQ(calls[4].args, (std::vector<std::string>{adconfig::kNendApiKey, adconfig::kNendSpotId}));
    EXPECT_EQ(calls[5].args, (std::vector<std::string>{"1", "1"}));
}

struct ScaleCase {
    engine::Size screen;  // pixels
    const char* scale;    // as the networks receive it
};

// The expected scale is the smaller of width / 640 and height / 960, so the whole design fits the
// screen. For 1080x1920 that is min(1.6875, 2) = 1.6875; for 1536x2048 it is min(2.4, 2.1333334) =
// 2.1333334. The scale is compared as text, so a change in how the number is formatted fails here
// too.
TEST_F(AdManagerTest, TheNetworksThatPlaceTheirOwnViewsGetTheViewsScaleOnTheScreen) {
    const ScaleCase cases[] = {
        {{640, 960}, "1"},          // the design size itself
        {{1080, 1920}, "1.6875"},   // a tall phone: bars above and below
        {{1536, 2048}, "2.1333334"},  // a tablet: bars left and right
    };
    for (const ScaleCase& c : cases) {
        // The size has to be set before initAd(), whose calls carry the scale. The same manager is
        // started again for each screen, so this also shows that a repeated start sends its calls
        // anew.
        stage().setOutputSize(c.screen);
        host_.clearCalls();
        ads_.initAd();
        const auto banner = callsNamed("AmoAdPlugin.createBanner");
        const auto icons = callsNamed("GameFeadModule.initAd");
        // Both lists must hold exactly one call before their first element is read.
        ASSERT_EQ(banner.size(), 1u);
        ASSERT_EQ(icons.size(), 1u);
        EXPECT_EQ(banner[0].args, (std::vector<std::string>{adconfig::kAmoAdNativeId, "158", "284", c.scale, c.scale}))
            << c.screen.width << "x" << c.screen.height;
        EXPECT_EQ(icons[0].args, (std::vector<std::string>{c.scale, c.scale}));
    }
}

TEST_F(AdManagerTest, IdentifiersHaveTheNetworksFormats) {
    struct Case {
        const char* value;
        const char* pattern;
    };
    const Case cases[] = {
        {adconfig::kAdStirMediaId, "[A-Z]+-[0-9a-f]{8}"}, {adconfig::kAmoAdNativeId, "[0-9a-f]{64}"},
        {adconfig::kIMobilePublisherId, "[0-9]{5}"},      {adconfig::kIMobileMediaId, "[0-9]{6}"},
        {adconfig::kIMobileSpotId, "[0-9]{6}"},           {adconfig::kNendApiKey, "[0-9a-f]{40}"},
        {adconfig::kNendSpotId, "[0-9]{6}"},
    };
    // regex_match needs the whole value to fit the pattern, so a stray character before or after
    // an identifier fails as well.
    for (const Case& c : cases) EXPECT_TRUE(std::regex_match(c.value, std::regex(c.pattern))) << c.value;
    // The pattern leaves the number of capital letters open. A total of 14, less the dash and 8
    // hex digits, fixes it at 5.
    EXPECT_EQ(std::string(adconfig::kAdStirMediaId).size(), 14u);
}

// Requests made before initAd() are dropped, not kept for later: the banner and native slots still
// report hidden after being asked to show. The two icon slots are the exception and reach their
// network without a start.
TEST_F(AdManagerTest, NothingButIconsBeforeTheStart) {
    ads_.bannerAdHidden(true);
    ads_.nativeBannerAdHidden(true);
    ads_.showInter(1);
    ads_.showInter(2);
    ads_.updateNativeAd();
    ads_.restart();
    ads_.stop();
    // This is checked before the icon requests below, since those do record calls.
    EXPECT_TRUE(host_.calls().empty());
    EXPECT_FALSE(ads_.bannerShown());
    EXPECT_FALSE(ads_.nativeBannerShown());

    ads_.iconAdHidden(true);
    ads_.iconMenuAdHidden(true);
    EXPECT_EQ(callNames(), (std::vector<std::string>{"GameFeadModule.iconHidden", "GameFeadModule.iconMenuHidden"}));
}

// Despite the names of the request methods, true asks for the slot to be shown and false for it to
// be hidden. Each slot compares the request with its present state and calls its network only when
// the two differ.
TEST_F(AdManagerTest, SlotsForwardOnlyOnChanges) {
    struct Slot {
        const char* name;
        // A std::function takes a pointer to a member function and expects the object as its first
        // argument, which lets one loop drive the four slots through the manager it passes in.
        std::function<void(AdManager&, bool)> request;
        std::function<bool(const AdManager&)> shown;
        const char* call;
        // Set for the one network that receives the opposite of the request: asking the native
        // slot to show sends "false".
        bool negated;
    };
    const Slot slots[] = {
        {"banner", &AdManager::bannerAdHidden, &AdManager::bannerShown, "AdStirPlugin.bannerHidden", false},
        {"native", &AdManager::nativeBannerAdHidden, &AdManager::nativeBannerShown, "AmoAdPlugin.bannerHidden", true},
        {"icon", &AdManager::iconAdHidden, &AdManager::iconShown, "GameFeadModule.iconHidden", false},
        {"menu icon", &AdManager::iconMenuAdHidden, &AdManager::menuIconShown, "GameFeadModule.iconMenuHidden", false},
    };
    for (const Slot& slot : slots) {
        // Starting again for each slot empties the call record, so the count of two below belongs
        // to this slot alone.
        startAds();
        // Six requests lead to two calls: the first false matches the hidden state after the
        // start, only the first of the three trues is a change, and only the first of the two
        // closing falses is one.
        slot.request(ads_, false);  // already hidden
        slot.request(ads_, true);
        slot.request(ads_, true);
        slot.request(ads_, true);
        EXPECT_TRUE(slot.shown(ads_)) << slot.name;
        slot.request(ads_, false);
        slot.request(ads_, false);
        EXPECT_FALSE(slot.shown(ads_)) << slot.name;

        const auto calls = callsNamed(slot.call);
        ASSERT_EQ(calls.size(), 2u) << slot.name;
        EXPECT_EQ(calls[0].args, (std::vector<std::string>{slot.negated ? "false" : "true"})) << slot.name;
        EXPECT_EQ(calls[1].args, (std::vector<std::string>{slot.negated ? "true" : "false"})) << slot.name;
        // callsNamed() looks at one name only; the total over the whole record shows that the slot
        // did not touch another network.
        EXPECT_EQ(host_.calls().size(), 2u) << slot.name << ": no other network is called";
    }
}

// The event carries the request as it was made, true for shown, although the network call for the
// same change is negated. The repeated true posts nothing.
TEST_F(AdManagerTest, NativeBannerPostsItsFrameOncePerChange) {
    // Declared before the subscription, so it is destroyed after it; the handler holds a reference
    // to it.
    std::vector<bool> frames;
    auto subscription = runtime().events().subscribe(
        Events::adFrame, [&frames](const engine::Event& event) { frames.push_back(event.boolValue()); });
    startAds();
    ads_.nativeBannerAdHidden(true);
    ads_.nativeBannerAdHidden(true);
    ads_.nativeBannerAdHidden(false);
    EXPECT_EQ(frames, (std::vector<bool>{true, false}));
}

// A second initAd() sets the slots back to hidden. If the banner still counted as shown, the
// request after it would be no change and the restarted network would never be told to show it.
TEST_F(AdManagerTest, StartForgetsWhatWasShown) {
    startAds();
    ads_.bannerAdHidden(true);
    ads_.iconAdHidden(true);
    ads_.initAd();
    EXPECT_FALSE(ads_.bannerShown());
    EXPECT_FALSE(ads_.iconShown());
    host_.clearCalls();
    ads_.bannerAdHidden(true);
    EXPECT_EQ(callsNamed("AdStirPlugin.bannerHidden").size(), 1u);
}

// Kind 1 goes to one network and kind 2 to another; a kind outside these, such as 3, 0 or -1, is
// ignored without a call.
TEST_F(AdManagerTest, Interstitials) {
    startAds();
    struct Case {
        int kind;
        const char* call;
    };
    const Case cases[] = {{1, "NendInterstitialModule.showNADInterstitialView"}, {2, "IMobileModule.show"},
                          {3, nullptr}, {0, nullptr}, {-1, nullptr}};
    for (const Case& c : cases) {
        host_.clearCalls();
        ads_.showInter(c.kind);
        // A null call marks a kind that must send nothing; the row ends here, before the first
        // recorded call is read.
        if (!c.call) {
            EXPECT_TRUE(host_.calls().empty()) << c.kind;
            continue;
        }
        ASSERT_EQ(host_.calls().size(), 1u) << c.kind;
        EXPECT_EQ(host_.calls()[0].name, c.call);
    }
    host_.clearCalls();
    // Kind 2 was already shown in the loop and is sent again here: interstitials have no shown
    // state that would hold back a repeat.
    ads_.showInter(2);
    EXPECT_EQ(host_.calls()[0].args, (std::vector<std::string>{adconfig::kIMobileSpotId}));
}

// The same three requests are dropped before the start; afterwards each makes one call, in the
// order asked.
TEST_F(AdManagerTest, UpdateRestartAndStopAfterTheStart) {
    startAds();
    ads_.updateNativeAd();
    ads_.stop();
    ads_.restart();
    EXPECT_EQ(callNames(), (std::vector<std::string>{"AmoAdPlugin.bannerUpdate", "GameFeadModule.stop",
                                                     "GameFeadModule.restart"}));
    EXPECT_EQ(host_.calls()[0].args, (std::vector<std::string>{adconfig::kAmoAdNativeId}));
}

TEST_F(AdManagerTest, LauncherEntryPointsReachTheGamesManager) {
    // The launcher talks to the shared manager and not to ads_, so that one has to be started. The
    // start also resets its slots, which makes each first true below a change whatever ran before.
    AdManager::getInstance().initAd();
    host_.clearCalls();
    GameLauncher::adBanner(true);
    GameLauncher::adNativeBanner(true);
    GameLauncher::adIcon(true);
    GameLauncher::adMenuIcon(true);
    GameLauncher::adStartInter();
    GameLauncher::adInter();
    GameLauncher::adWall();
    GameLauncher::adWall1(true);
    GameLauncher::adWall2(true);
    GameLauncher::adWall3(false);
    // Ten entry points give six calls, because the four wall entry points send nothing.
    EXPECT_EQ(callNames(), (std::vector<std::string>{
                               "AdStirPlugin.bannerHidden", "AmoAdPlugin.bannerHidden", "GameFeadModule.iconHidden",
                               "GameFeadModule.iconMenuHidden", "NendInterstitialModule.showNADInterstitialView",
                               "IMobileModule.show"}));
    // Leave the game's slots hidden for whoever runs next.
    GameLauncher::adBanner(false);
    GameLauncher::adNativeBanner(false);
    GameLauncher::adIcon(false);
    GameLauncher::adMenuIcon(false);
}

// What each of the launcher's ad entry points hands the networks, once the
// ads are started: the wanted state unchanged, but negated for AmoAd; the
// interstitial kinds; and the wall entry points, which do nothing.
TEST_F(AdManagerTest, EachLauncherEntryPointMakesItsOneCall) {
    // The rows run in order on one manager and build on each other: the second adBanner(true)
    // expects no call because the row before it has already shown the banner. Each slot's last row
    // hides it again, so the shared manager is left with no slot shown. An empty expected list
    // means that no call may be made.
    struct EntryRow {
        const char* entry;
        std::function<void()> call;
        std::vector<HostCall> expected;
    };
    const std::vector<EntryRow> rows = {
        {"adBanner(true)", [] { GameLauncher::adBanner(true); }, {{"AdStirPlugin.bannerHidden", {"true"}}}},
        {"adBanner(true) again", [] { GameLauncher::adBanner(true); }, {}},
        {"adBanner(false)", [] { GameLauncher::adBanner(false); }, {{"AdStirPlugin.bannerHidden", {"false"}}}},
        {"adNativeBanner(true)", [] { GameLauncher::adNativeBanner(true); },
         {{"AmoAdPlugin.bannerHidden", {"false"}}}},
        {"adNativeBanner(false)", [] { GameLauncher::adNativeBanner(false); },
         {{"AmoAdPlugin.bannerHidden", {"true"}}}},
        {"adIcon(true)", [] { GameLauncher::adIcon(true); }, {{"GameFeadModule.iconHidden", {"true"}}}},
        {"adIcon(false)", [] { GameLauncher::adIcon(false); }, {{"GameFeadModule.iconHidden", {"false"}}}},
        {"adMenuIcon(true)", [] { GameLauncher::adMenuIcon(true); }, {{"GameFeadModule.iconMenuHidden", {"true"}}}},
        {"adMenuIcon(false)", [] { GameLauncher::adMenuIcon(false); },
         {{"GameFeadModule.iconMenuHidden", {"false"}}}},
        {"adStartInter()", [] { GameLauncher::adStartInter(); },
         {{"NendInterstitialModule.showNADInterstitialView", {}}}},
        {"adInter()", [] { GameLauncher::adInter(); }, {{"IMobileModule.show", {adconfig::kIMobileSpotId}}}},
        {"adWall()", [] { GameLauncher::adWall(); }, {}},
        {"adWall1(true)", [] { GameLauncher::adWall1(true); }, {}},
        {"adWall2(true)", [] { GameLauncher::adWall2(true); }, {}},
        {"adWall3(true)", [] { GameLauncher::adWall3(true); }, {}},
    };
    // Started once, ahead of the rows; a start inside the loop would reset the slots and turn the
    // repeated adBanner(true) into a change.
    AdManager::getInstance().initAd();
    for (const EntryRow& row : rows) {
        host_.clearCalls();
        row.call();
        const auto& calls = host_.calls();
        // Equal sizes are required first, since the loop below uses one index for both lists.
        ASSERT_EQ(calls.size(), row.expected.size()) << row.entry;
        for (std::size_t i = 0; i < calls.size(); ++i) {
            EXPECT_EQ(calls[i].name, row.expected[i].name) << row.entry;
            EXPECT_EQ(calls[i].args, row.expected[i].args) << row.entry;
        }
    }
}

}  // namespace
