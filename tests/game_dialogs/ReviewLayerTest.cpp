// The review prompt on its own scene: which openings thank the player with an
// item (once for the life of the saved state), what each button does, and the
// store page address it opens.
#include "support/MainWorld.h"
#include "app/Events.h"

#include "dialogs/ReviewLayer.h"
#include "platform/StorePage.h"
#include "save/SaveKeys.h"

#include "engine/scene/Label.h"

#include <variant>

namespace main_test {
namespace {

// Taken from the code under test. The review tests therefore check that this address gets opened,
// and the StorePage tests below check how it is put together.
const std::string kStorePage = storepage::address();

// The layer runs alone in a fresh World for every test. Tests open it by event, press one of its
// two buttons, and then read three places: the saved keys, the calls recorded by the host and the
// events counted by the world.
class ReviewTest : public ::testing::Test {
protected:
    void SetUp() override {
        review = runAlone(world, ReviewLayer::create());
        ASSERT_NE(review, nullptr);
    }
    // Any payload, also what the game never posts.
    void open(const engine::Event::Payload& payload) {
        // untyped() takes the payload type off the event, so that text, a number or no payload at
        // all can go through the same call.
        engine::Engine::current().events().post(testsupport::untyped(Events::openReview), payload);
        world.step();
    }
    // Presses a button and lets the close play out.
    void press(int tag) {
        // Any tag other than kReviewTag presses the later button.
        world.press(tag == ReviewLayer::kReviewTag ? review->reviewMenu() : review->laterMenu());
        // Longer than the 0.2 s delay of the close, so CLOSEREVIEW has been posted when this
        // returns.
        world.stepSeconds(0.3);
    }
    // Collects the addresses in call order over the whole life of the world, so two visits in one
    // test give two entries.
    std::vector<std::string> pagesOpened() {
        std::vector<std::string> urls;
        for (const auto& call : world.host().calls())
            if (call.name == "launchUrl") urls.push_back(call.args.at(0));
        return urls;
    }

    World world;
    ReviewLayer* review = nullptr;
};

TEST_F(ReviewTest, BuiltHiddenAndDisabledWithTheWordsOfTheList) {
    EXPECT_FALSE(review->isVisible());
    EXPECT_FALSE(review->reviewMenu()->isEnabled());
    EXPECT_FALSE(review->laterMenu()->isEnabled());
    EXPECT_EQ(review->bubbleText()->text(), "please review");
    EXPECT_EQ(review->reviewMenu()->tag(), ReviewLayer::kReviewMenuTag);
    EXPECT_EQ(review->laterMenu()->tag(), ReviewLayer::kLaterMenuTag);
    EXPECT_EQ(review->reviewMenu()->position().y - review->laterMenu()->position().y, 120);
}

// The payload is the full variant type, which lets a row carry text, a number or nothing. An
// itemsAfter of 2 means the player was thanked, and 1 means not.
struct ReviewRow {
    const char* name;
    engine::Event::Payload payload;
    int button;
    bool thankedBefore;
    int itemsAfter;  // starting from 1 item
    bool storePageOpened;
};

class ReviewByRow : public ReviewTest, public ::testing::WithParamInterface<ReviewRow> {};

TEST_P(ReviewByRow, ReviewingThanksOnlyFromAnArmedOpeningThatNeverThankedBefore) {
    const ReviewRow& row = GetParam();
    SaveKeys::items().set(1);
    SaveKeys::reviewRewardGiven().set(row.thankedBefore);
    // Set beforehand so that the false expected at the end proves it was cleared, whichever button
    // was pressed.
    SaveKeys::reviewOwed().set(true);
    open(row.payload);
    ASSERT_TRUE(review->isVisible());
    ASSERT_TRUE(review->reviewMenu()->isEnabled());
    press(row.button);

    EXPECT_EQ(SaveKeys::items().get(), row.itemsAfter);
    // The flag must be set if it was set before or if this press gave the item. ArmedReview goes
    // from false to true because its count reaches 2, while ArmedLater stays false and leaves the
    // thanks still to be had.
    EXPECT_EQ(SaveKeys::reviewRewardGiven().get(), row.thankedBefore || row.itemsAfter == 2);
    EXPECT_EQ(pagesOpened(), row.storePageOpened ? std::vector<std::string>{kStorePage} : std::vector<std::string>{});
    EXPECT_FALSE(SaveKeys::reviewOwed().get());
    EXPECT_FALSE(review->isVisible());
    EXPECT_EQ(world.count("CLOSEREVIEW"), 1);
}

// Only the text "1" arms an opening: the text "0", a missing payload and the number 1 do not. The
// store page opens from the review button in all of these cases, armed or not, and never from the
// later button.
INSTANTIATE_TEST_SUITE_P(
    Openings, ReviewByRow,
    ::testing::Values(ReviewRow{"ArmedReview", std::string("1"), ReviewLayer::kReviewTag, false, 2, true},
                      ReviewRow{"ArmedReviewAlreadyThanked", std::string("1"), ReviewLayer::kReviewTag, true, 1, true},
                      ReviewRow{"UnarmedReview", std::string("0"), ReviewLayer::kReviewTag, false, 1, true},
                      ReviewRow{"NoPayloadReview", std::monostate{}, ReviewLayer::kReviewTag, false, 1, true},
                      ReviewRow{"NumberOneIsNotText", 1, ReviewLayer::kReviewTag, false, 1, true},
                      ReviewRow{"ArmedLater", std::string("1"), ReviewLayer::kLaterTag, false, 1, false},
                      ReviewRow{"UnarmedLater", std::string("0"), ReviewLayer::kLaterTag, false, 1, false}),
    [](const ::testing::TestParamInfo<ReviewRow>& param) { return std::string(param.param.name); });

TEST_F(ReviewTest, TwoArmedReviewsThankOnceAndOpenTheStoreTwice) {
    for (int visit = 0; visit < 2; ++visit) {
        open(std::string("1"));
        press(ReviewLayer::kReviewTag);
    }
    // One thanks adds one item, as the rows above show, so a total of 1 after two visits means
    // that the second added nothing.
    EXPECT_EQ(SaveKeys::items().get(), 1);
    EXPECT_EQ(pagesOpened(), (std::vector<std::string>{kStorePage, kStorePage}));
    EXPECT_EQ(world.count("CLOSEREVIEW"), 2);
}

TEST_F(ReviewTest, TheCloseComesTwoTenthsOfASecondAfterThePress) {
    open(std::string("1"));
    // Restarts the frame count at the press, so the frame number of the event is the delay itself.
    world.resetFrames();
    world.press(review->laterMenu());
    // The button is locked by the press itself, before the close has been posted.
    EXPECT_FALSE(review->laterMenu()->isEnabled());
    world.stepSeconds(0.5);
    EXPECT_EQ(world.firstFrameOf("CLOSEREVIEW"), framesOf(0.2));
}

TEST_F(ReviewTest, WhileShownTheBannersStayHidden) {
    open(std::string("1"));
    expectAdsTakenDownNextFrame(world);
}

TEST(StorePage, AnHttpsDetailsPageOfThisAppOnTheConfiguredHost) {
    const std::string address = storepage::address();
    const std::string host = storepage::host();
    // Fatal, because the two checks below would say little with an empty host.
    ASSERT_FALSE(host.empty());
    // No slash means a bare host name; the scheme and the path are added by address().
    EXPECT_EQ(host.find('/'), std::string::npos);
    EXPECT_EQ(address, "https://" + host + "/store/apps/details?id=com.kestwick.pomerel");
}

// Japanese gives the address that the call without a language gives in the test above. English
// differs only by the added "&hl=en".
TEST(StorePage, EnglishPlayersGetTheStoresEnglishPage) {
    const std::string host = storepage::host();
    EXPECT_EQ(storepage::address(Language::japanese),
              "https://" + host + "/store/apps/details?id=com.kestwick.pomerel");
    EXPECT_EQ(storepage::address(Language::english),
              "https://" + host + "/store/apps/details?id=com.kestwick.pomerel&hl=en");
}

}  // namespace
}  // namespace main_test
