// The review prompt: asks for a rating in the app store and, the first time
// the player follows it from an armed opening (payload "1"), gives one item
// as thanks, once for the life of the saved state ("P89W"). Either button
// clears the pending prompt ("OSFX") and ends the dialog with "CLOSEREVIEW".
//
//   events.post(Events::openReview, "1");  // the story, book or news hands over
#pragma once

#include "dialogs/parts/DialogLayer.h"

#include <memory>

namespace engine {
class Button;
class Event;
class Label;
class Menu;
}  // namespace engine

class ReviewLayer : public DialogLayer {
public:
    // Button tags: review in the store, and "not now".
    static constexpr int kReviewTag = 0;
    static constexpr int kLaterTag = 2;
    // Node tags of the two button menus.
    static constexpr int kReviewMenuTag = 1000;
    static constexpr int kLaterMenuTag = 1001;

    // Builds the dialog hidden, its buttons disabled, listening for "OPENREVIEW";
    // null on failure.
    static std::unique_ptr<ReviewLayer> create();

    // Runs on every "OPENREVIEW": payload "1" arms the thank-you item.
    void observerOpenReview(const engine::Event& event);
    // Handler of both buttons.
    void menuCallBack(engine::Button& sender);
    // Keeps the ads off the dialog while it shows.
    void update(float dt) override;

    bool isRewardEnabled() const { return rewardEnabled_; }
    engine::Label* bubbleText() const { return bubbleText_; }
    engine::Menu* reviewMenu() const { return reviewMenu_; }
    engine::Menu* laterMenu() const { return laterMenu_; }

private:
    ReviewLayer();
    bool init();
    // Grants the item when this opening may and it was never given before.
    void grantThanks();

    bool rewardEnabled_ = false;
    engine::Label* bubbleText_ = nullptr;
    engine::Menu* reviewMenu_ = nullptr;
    engine::Menu* laterMenu_ = nullptr;
};
