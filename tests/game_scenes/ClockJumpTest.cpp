// The wall clock jumping (set back a day or ten years, on a week, on to 2100)
// at each moment that holds a time: a charge recovering, foods away, the
// share offer and bonus stage just used, the reminder just scheduled. After
// each jump the screen shows no negative or absurd number, nothing stays
// stuck (the charges and foods come back) and the player can still feed the
// creature to its evolution.
#include "support/MainWorld.h"
#include "support/MainScene.h"

#include "creature/FoodLayer.h"
#include "save/SaveKeys.h"

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

#include <cstdlib>
#include <regex>

namespace main_test {
namespace {

using namespace std::chrono_literals;

enum class Moment { chargeRecovering, foodsAway, shareOfferUsed, bonusStagePlayed, reminderScheduled };

struct Jump {
    const char* name;
    engine::Seconds by;                    // when `to` is the epoch
    engine::UnixTime to;                   // an absolute time, or the epoch
};

const Jump kJumps[] = {
    {"back_a_day", -86400s, {}},
    {"back_ten_years", engine::Seconds{-10LL * 365 * 86400}, {}},
    {"on_a_week", engine::Seconds{7 * 86400}, {}},
    {"on_to_2100", 0s, engine::UnixTime{4102444800}},
};

const Moment kMoments[] = {Moment::chargeRecovering, Moment::foodsAway, Moment::shareOfferUsed,
                           Moment::bonusStagePlayed, Moment::reminderScheduled};

const char* momentName(Moment moment) {
    switch (moment) {
        case Moment::chargeRecovering: return "charge_recovering";
        case Moment::foodsAway: return "foods_away";
        case Moment::shareOfferUsed: return "share_offer_used";
        case Moment::bonusStagePlayed: return "bonus_stage_played";
        case Moment::reminderScheduled: return "reminder_scheduled";
    }
    return "";
}

// Every text on show below `node`.
void shownTexts(const engine::Node& node, std::vector<std::string>& out) {
    if (!node.isVisible()) return;
    if (const auto* label = dynamic_cast<const engine::Label*>(&node)) out.push_back(label->text());
    for (const engine::Node* child : node.children()) shownTexts(*child, out);
}

class ClockJump : public testing::TestWithParam<std::tuple<Moment, Jump>> {
protected:
    void SetUp() override {
        SaveKeys::storyShown(1).set(true);  // no story in the way
        game = world.start();
        ASSERT_NE(game, nullptr);
        world.step(2);
    }

    void reach(Moment moment) {
        const engine::UnixTime now = world.now();
        switch (moment) {
            case Moment::chargeRecovering: {
                world.press(mainscene::expBigMenu(*game));
                world.stepSeconds(6);
                break;
            }
            case Moment::foodsAway:
                for (int i = 0; i < 3; ++i) {
                    world.tapNode(*mainscene::food(*game, i)->sprite());
                    world.stepSeconds(0.6);
                }
                break;
            case Moment::shareOfferUsed:
                SaveKeys::lastBonusStart().set(now);
                break;
            case Moment::bonusStagePlayed:
                SaveKeys::lastBonusStart().set(now);
                for (int i = 0; i < 6; ++i) SaveKeys::bonusFoodEaten(i).set(now);
                break;
            case Moment::reminderScheduled:
                SaveKeys::reminderScheduled().set(now);
                break;
        }
        world.store().flush();
        world.step(2);
    }

    void jump(const Jump& how) {
        if (how.to != engine::UnixTime{}) {
            world.clock().set(how.to);
        } else {
            world.clock().set(world.now() + how.by);
        }
    }

    // No text on screen holds a negative number or a countdown beyond the
    // three hours the charges can take.
    void expectSaneTexts(const std::string& when) {
        std::vector<std::string> texts;
        shownTexts(*game, texts);
        static const std::regex negative("-[0-9]");
        static const std::regex countdown("回復まで([0-9]+):([0-9]+)");
        for (const std::string& text : texts) {
            EXPECT_FALSE(std::regex_search(text, negative)) << when << ": \"" << text << "\"";
            std::smatch found;
            if (std::regex_search(text, found, countdown)) {
                EXPECT_LE(std::atoi(found[1].str().c_str()), 180) << when << ": \"" << text << "\"";
                EXPECT_LT(std::atoi(found[2].str().c_str()), 60) << when << ": \"" << text << "\"";
            }
        }
    }

    int marksShown() {
        int n = 0;
        for (int i = 0; i < 3; ++i) n += game->childByTag(GameScene::kChargeMarkTag + i)->isVisible() ? 1 : 0;
        return n;
    }

    World world;
    GameScene* game = nullptr;
};

TEST_P(ClockJump, LeavesNoAbsurdTextNothingStuckAndThePlayerCanStillEvolve) {
    const auto [moment, how] = GetParam();
    reach(moment);
    jump(how);
    world.step(2);
    expectSaneTexts("right after the jump");
    world.stepSeconds(2);
    expectSaneTexts("two seconds on");

    // Nothing stuck: within the longest wait the game knows (three hours of
    // charges), every charge and food is back.
    world.clock().set(world.now() + engine::Seconds{3 * 3600} + 120s);
    world.stepSeconds(2);
    expectSaneTexts("three hours on");
    EXPECT_EQ(marksShown(), 3);
    for (int i = 0; i < GameScene::kFoodCount; ++i) EXPECT_TRUE(mainscene::food(*game, i)->isVisible()) << "food " << i;

    // Feeding still works, up to the evolution.
    SaveKeys::experience().set(static_cast<float>(kGoal - kSmall));
    world.store().flush();
    world.step();
    const float before = SaveKeys::experience().get();
    FoodLayer* food = nullptr;
    for (int i = 0; i < GameScene::kFoodCount && !food; ++i) {
        if (mainscene::food(*game, i)->isVisible() && mainscene::food(*game, i)->sprite()->isVisible()) food = mainscene::food(*game, i);
    }
    ASSERT_NE(food, nullptr);
    world.tapNode(*food->sprite());
    EXPECT_GT(SaveKeys::experience().get(), before);
    world.stepSeconds(1);
    EXPECT_TRUE(mainscene::flag(*game, "evolutionPending") || world.count("ENDEVOLUTION") > 0 || mainscene::flag(*game, "busy"));
}

INSTANTIATE_TEST_SUITE_P(MomentsAndJumps, ClockJump, testing::Combine(testing::ValuesIn(kMoments), testing::ValuesIn(kJumps)),
                         [](const testing::TestParamInfo<std::tuple<Moment, Jump>>& param) {
                             return std::string(momentName(std::get<0>(param.param))) + "_" +
                                    std::get<1>(param.param).name;
                         });

}  // namespace
}  // namespace main_test
