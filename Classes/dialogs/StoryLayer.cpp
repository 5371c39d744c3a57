// The story dialog: pages of a form's story on a card, turned with "Next",
// ended with close (or the review prompt for the stories that ask for one) or
// with the diary, which hands over to the book.
#include "dialogs/StoryLayer.h"

#include "app/Events.h"
#include "dialogs/parts/DialogAds.h"
#include "dialogs/parts/DialogParts.h"
#include "app/GameManager.h"
#include "app/GameWords.h"
#include "save/SaveKeys.h"
#include "app/SoundManager.h"

#include "engine/actions/Actions.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/events/EventBus.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"

#include <string>

namespace {

constexpr engine::Point kPictureOffset{-210, 50};
constexpr engine::Point kPictureTextOffset{80, -60};
constexpr float kPictureTextSize = 27;
constexpr engine::Size kPictureTextBox{400, 300};
constexpr engine::Point kWideTextOffset{40, -20};
constexpr float kWideTextSize = 33;
constexpr engine::Size kWideTextBox{620, 200};
constexpr engine::Point kCloseOffset{260, 120};
// The next and diary buttons share one place; at most one of them shows.
constexpr engine::Point kPageButtonOffset{180, -105};
constexpr float kCaptionSize = 28;

// Stories whose close asks for a review, while the reward is still owed.
constexpr int kReviewStories[] = {2, 6, 9};

// A button on the page-turn spot with its caption over it, both in `layer`.
engine::Menu* addPageButton(engine::Layer& layer, int tag, const std::string& caption,
                            engine::Button::Handler handler) {
    auto button = engine::ImageButton::fromFrames("btn_s_on.png", "btn_s_off.png", std::move(handler));
    engine::Menu* menu = parts::addButtonMenu(layer, std::move(button), tag, parts::fromCentre(kPageButtonOffset));
    parts::addText(layer, caption, kCaptionSize, GameManager::btnFontColor(), menu->position());
    return menu;
}

}  // namespace

// Only the close button is locked while the dialog opens and closes: the
// page buttons stay usable.
StoryLayer::StoryLayer() : DialogLayer(Events::closeStory) {}

std::unique_ptr<StoryLayer> StoryLayer::create() {
    std::unique_ptr<StoryLayer> layer(new StoryLayer());
    if (!layer->init()) return nullptr;
    return layer;
}

bool StoryLayer::init() {
    storys_ = GameManager::loadList(GameManager::kStoryListFormat);
    news_ = GameManager::loadList(GameManager::kNewsListFormat);
    const engine::Value words = GameManager::loadList(GameManager::kWordListFormat);

    auto onButton = [this](engine::Button& sender) { menuCallBack(sender); };

    parts::addCard(*this, "popup_s.png");

    picture_ = addChild(std::make_unique<engine::Sprite>());
    picture_->setPosition(parts::fromCentre(kPictureOffset));
    pictureText_ = parts::addBoxLabel(*this, kPictureTextSize, kPictureTextBox, parts::fromCentre(kPictureTextOffset),
                                      GameManager::fontColor());
    wideText_ = parts::addBoxLabel(*this, kWideTextSize, kWideTextBox, parts::fromCentre(kWideTextOffset),
                                   GameManager::fontColor());

    closeMenu_ = parts::addButtonMenu(*this, "pb_close.png", kCloseTag, parts::fromCentre(kCloseOffset), onButton);
    addMenu(closeMenu_);

    nextLayer_ = addChild(std::make_unique<engine::Layer>());
    nextMenu_ = addPageButton(*nextLayer_, kNextTag, GameWords::text(words, "Next"), onButton);
    diaryLayer_ = addChild(std::make_unique<engine::Layer>());
    diaryMenu_ = addPageButton(*diaryLayer_, kDiaryTag, words["Diary"].asString(), onButton);

    startHidden();
    return true;
}

void StoryLayer::open(int story) {
    hideAdsUnderDialog();
    // A close still playing out from an earlier visit must not end this one.
    stopAllActions();

    storyNumber_ = story;
    const std::string key = std::to_string(story);
    page_ = 0;
    pageCount_ = static_cast<int>(news_[key]["Texts"].asArray().size());
    if (pageCount_ == 0) {
        // Nothing to read: the card stays away and the main scene plays on.
        engine::logOnce(GameManager::listName(GameManager::kNewsListFormat) + " has no pages for story " + key +
                        "; the story is skipped");
        setVisible(false);
        menuEnabledFalse();
        actionClose();
        return;
    }

    const std::string icon = storys_[key]["Icon"].asString();
    const bool withPicture = !icon.empty();
    if (withPicture) picture_->setFrame(engine::Engine::current().textures().frameOfFile("icon/" + icon));
    picture_->setVisible(withPicture);
    pictureText_->setVisible(withPicture);
    wideText_->setVisible(!withPicture);

    storyUpdate();
    showDialog();
}

void StoryLayer::storyUpdate() {
    const std::string text = getNews();
    pictureText_->setText(text);
    wideText_->setText(text);
    const bool lastPage = page_ + 1 == pageCount_;
    closeMenu_->setVisible(lastPage);
    nextLayer_->setVisible(!lastPage);
    diaryLayer_->setVisible(lastPage);
}

std::string StoryLayer::getNews() const {
    return news_[std::to_string(storyNumber_)]["Texts"].at(static_cast<std::size_t>(page_)).asString();
}

bool StoryLayer::isReview() const {
    bool reviewStory = false;
    for (int story : kReviewStories) reviewStory = reviewStory || story == storyNumber_;
    return reviewStory && SaveKeys::serverCheck().get() == 0 && !SaveKeys::reviewRewardGiven().get();
}

void StoryLayer::menuCallBack(engine::Button& sender) {
    SoundManager::playButton();
    auto& events = engine::Engine::current().events();
    switch (sender.tag()) {
        case kNextTag:
            page_ += 1;
            storyUpdate();
            break;
        case kCloseTag:
            menuEnabledFalse();
            if (isReview()) {
                // The review prompt takes over; its close returns the scene to play.
                setVisible(false);
                events.post(Events::openReview, std::string("1"));
            } else {
                closeDialog();
            }
            break;
        case kDiaryTag:
            menuEnabledFalse();
            setVisible(false);
            // The book owes the review prompt when it closes.
            if (isReview()) {
                SaveKeys::reviewOwed().set(true);
                SaveKeys::flush();
            }
            events.post(Events::openBook, std::to_string(storyNumber_));
            break;
        default:
            break;
    }
}
