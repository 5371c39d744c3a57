// The book's layout, its pages over the reached forms, and its buttons.
#include "dialogs/BookLayer.h"

#include "app/Events.h"
#include "dialogs/parts/DialogAds.h"
#include "dialogs/parts/DialogParts.h"
#include "app/GameManager.h"
#include "app/ReachedPages.h"
#include "save/SaveKeys.h"
#include "app/SoundManager.h"
#include "platform/GameLauncher.h"

#include "engine/app/Engine.h"
#include "engine/events/EventBus.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

#include <string>

namespace {

// Shows one page of the book at a time, with page_ as the single source for everything on it. init
// builds the children once and leaves the dialog hidden; the open event then sets page_ and
// lastPage_ from the reached forms, and bookUpdate turns page_ into a story number, texts, picture
// and arrow visibility. The arrow buttons only move page_ and call bookUpdate again. News and
// Twitter take storyNumber_ as bookUpdate left it, so page_ must not change without a bookUpdate
// after it.
constexpr engine::Size kPanelSize{560, 130};
constexpr float kPanelLeft = 40;
constexpr float kPanelBelowCentre = 225;
constexpr engine::Point kBadgeOffset{0, 290};
constexpr engine::Point kProgressOffset{-260, 210};
constexpr float kProgressSize = 28;
constexpr engine::Point kTitleOffset{52, 210};
constexpr float kTitleSize = 32;
constexpr engine::Size kTitleBox{580, 200};
constexpr engine::Point kTextOffset{10, -170};
constexpr float kTextSize = 28;
constexpr engine::Size kTextBox{500, 120};
constexpr engine::Point kPictureOffset{0, 80};
constexpr float kPictureScale = 0.7f;
constexpr engine::Point kCloseOffset{260, 355};
constexpr engine::Point kNewsOffset{230, 170};
constexpr engine::Point kShareOffset{0, -280};
constexpr float kShareGap = 30;
// The arrows sit 50 points in from the screen's sides, 280 below the centre.
constexpr float kArrowInset = 50;
constexpr float kArrowBelowCentre = 280;


}  // namespace

BookLayer::BookLayer() : DialogLayer(Events::closeBook) {}

std::unique_ptr<BookLayer> BookLayer::create() {
    // The constructor is private, so std::make_unique cannot reach it. The pointer owns the layer
    // before init runs, so a failed init destroys it on return.
    auto layer = std::unique_ptr<BookLayer>(new BookLayer());
    if (!layer->init()) return nullptr;
    return layer;
}

bool BookLayer::init() {
    // The stories are loaded once and kept, because bookUpdate looks one up at each page turn.
    storys_ = GameManager::loadList(GameManager::kStoryListFormat);
    auto onButton = [this](engine::Button& sender) { menuCallBack(sender); };
    const engine::Point centre = GameManager::center();

    parts::addCard(*this, "popup_m.png");
    parts::addPanel(*this, kPanelSize, kPanelLeft, kPanelBelowCentre);
    parts::addFrame(*this, "pb_tittle.png", parts::fromCentre(kBadgeOffset));

    progress_ =
        parts::addBoxLabel(*this, kProgressSize, {}, parts::fromCentre(kProgressOffset), GameManager::fontColor());
    // Anchored at its lower-left corner, the text keeps its left edge in place however many digits
    // the progress has.
    progress_->setAnchor({0, 0});
    title_ =
        parts::addBoxLabel(*this, kTitleSize, kTitleBox, parts::fromCentre(kTitleOffset), GameManager::menuFontColor());
    text_ =
        parts::addBoxLabel(*this, kTextSize, kTextBox, parts::fromCentre(kTextOffset), GameManager::menuFontColor());

    // The sprite starts without a frame; bookUpdate gives it one before the dialog is shown.
    picture_ = addChild(std::make_unique<engine::Sprite>());
    picture_->setPosition(parts::fromCentre(kPictureOffset));
    picture_->setScale(kPictureScale);

    closeMenu_ = parts::addButtonMenu(*this, "pb_close.png", kCloseTag, parts::fromCentre(kCloseOffset), onButton);
    newsMenu_ = parts::addButtonMenu(*this, "pb_news.png", kNewsTag, parts::fromCentre(kNewsOffset), onButton);

    shareMenu_ = addChild(std::make_unique<engine::Menu>());
    shareMenu_->setPosition(parts::fromCentre(kShareOffset));
    // The LINE button exists only where isLine() holds, so the row has one or two buttons. It is
    // aligned after both additions so that the spacing fits the buttons really there.
    if (GameLauncher::isLine()) shareMenu_->addChild(parts::tintedButton("pb_s_LINE.png", onButton), 0, kLineTag);
    shareMenu_->addChild(parts::tintedButton("pb_s_twitter.png", onButton), 0, kTwitterTag);
    shareMenu_->alignHorizontally(kShareGap);

    const float arrowY = centre.y - kArrowBelowCentre;
    leftMenu_ = parts::addButtonMenu(*this, "pb_btn_left.png", kLeftTag, {kArrowInset, arrowY}, onButton);
    rightMenu_ = parts::addButtonMenu(*this, "pb_btn_right.png", kRightTag,
                                      {GameManager::width() - kArrowInset, arrowY}, onButton);

    for (engine::Menu* menu : {closeMenu_, newsMenu_, leftMenu_, rightMenu_, shareMenu_}) addMenu(menu);
    startHidden();
    listen(Events::openBook, [this](const engine::Event&) { observerOpenBook(); });
    return true;
}

void BookLayer::observerOpenBook() {
    hideAdsUnderDialog();
    // A close still playing out from an earlier visit must not end this one.
    stopAllActions();
    // The saved form serves here to find the page; bookUpdate then sets storyNumber_ again from
    // page_.
    storyNumber_ = SaveKeys::form().get();
    const ReachedPages pages = ReachedPages::find(storyNumber_);
    page_ = pages.page;
    lastPage_ = pages.lastPage;
    progress_->setText(GameManager::evolutionAvg());
    // The page is filled before showDialog, so the dialog does not appear with the texts and
    // picture of the last visit.
    bookUpdate();
    showDialog();
}

void BookLayer::bookUpdate() {
    storyNumber_ = GameManager::pageToStory(page_);
    // A page that maps to no story falls back to story 1; page_ itself stays as it was, so the
    // arrows still follow the real page.
    if (storyNumber_ == 0) storyNumber_ = 1;
    const engine::Value& entry = storys_[std::to_string(storyNumber_)];
    title_->setText(entry["Title"].asString());
    text_->setText(entry["Text"].asString());
    picture_->setFrame(engine::Engine::current().textures().frameOfFile(GameManager::characterName(0, storyNumber_)));
    // With lastPage_ 0 both arrows are hidden; with lastPage_ 3, page 0 shows only the right one,
    // pages 1 and 2 show both, and page 3 only the left one.
    leftMenu_->setVisible(page_ != 0);
    rightMenu_->setVisible(page_ != lastPage_);
}

void BookLayer::menuCallBack(engine::Button& sender) {
    SoundManager::playButton();
    auto& events = engine::Engine::current().events();
    switch (sender.tag()) {
        case kLeftTag:
            // The bounds are checked here as well as through the arrows' visibility, so page_
            // stays within 0 to lastPage_ whatever calls the handler.
            if (page_ > 0) --page_;
            bookUpdate();
            break;
        case kRightTag:
            if (page_ < lastPage_) ++page_;
            bookUpdate();
            break;
        case kCloseTag:
            // When the review prompt takes over, the call returns true and closeDialog is skipped,
            // so the two ways out exclude each other.
            if (!parts::handOverToReviewIfOwed(*this)) closeDialog();
            break;
        case kNewsTag:
            // The news takes over; its own close returns the main scene to play.
            menuEnabledFalse();
            setVisible(false);
            // The event carries the form of the page on show, which may differ from the player's
            // current form.
            events.post(Events::openNews, storyNumber_);
            break;
        case kLineTag: {
            const engine::Value words = GameManager::loadList(GameManager::kWordListFormat);
            GameLauncher::line(words["Line"].asString().c_str());
            break;
        }
        case kTwitterTag: {
            const engine::Value words = GameManager::loadList(GameManager::kWordListFormat);
            // The text is held in a named string because c_str() points into it and must stay
            // valid for the call below.
            const std::string text = words["Twitter"].asString() + "\n";
            GameLauncher::twitter(text.c_str(), false, storyNumber_);
            break;
        }
        default:
            break;
    }
}
