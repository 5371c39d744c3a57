// The news card's layout, its pages over the reached forms, and its buttons.
#include "dialogs/NewsLayer.h"

#include "app/Events.h"
#include "dialogs/parts/DialogAds.h"
#include "dialogs/parts/DialogParts.h"
#include "app/GameManager.h"
#include "app/ReachedPages.h"
#include "app/SoundManager.h"

#include "engine/app/Engine.h"
#include "engine/events/EventBus.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr engine::Point kBadgeOffset{0, 290};
constexpr engine::Point kTitleOffset{52, 210};
constexpr float kTitleSize = 32;
constexpr engine::Size kTitleBox{580, 200};
// Y grows upward here, so an untitled news text sits 25 points higher (-30 against -55) and 5
// points further left than one below a title.
constexpr engine::Point kTextBelowTitleOffset{36, -55};
constexpr engine::Point kTextWithoutTitleOffset{31, -30};
constexpr float kTextSize = 26;
constexpr engine::Size kTextBox{480, 700};
constexpr engine::Point kCloseOffset{260, 355};
constexpr float kArrowInset = 50;
constexpr float kArrowBelowCentre = 280;


}  // namespace

NewsLayer::NewsLayer() : DialogLayer(Events::closeNews) {}

std::unique_ptr<NewsLayer> NewsLayer::create() {
    // The constructor is private, which std::make_unique cannot reach, so the object is made with
    // a plain new and owned at once; a failed init() then frees it on return.
    auto layer = std::unique_ptr<NewsLayer>(new NewsLayer());
    if (!layer->init()) return nullptr;
    return layer;
}

bool NewsLayer::init() {
    news_ = GameManager::loadList(GameManager::kNewsListFormat);
    auto onButton = [this](engine::Button& sender) { menuCallBack(sender); };
    const engine::Point centre = GameManager::center();

    parts::addCard(*this, "popup_m.png");
    badge_ = parts::addFrame(*this, "pb_tittle.png", parts::fromCentre(kBadgeOffset));

    title_ =
        parts::addBoxLabel(*this, kTitleSize, kTitleBox, parts::fromCentre(kTitleOffset), GameManager::menuFontColor());
    // Two labels carry the same text at two fixed places; newsUpdate() fills both and shows one,
    // so nothing is moved when a page gains or loses its title.
    textBelowTitle_ = parts::addBoxLabel(*this, kTextSize, kTextBox, parts::fromCentre(kTextBelowTitleOffset),
                                         GameManager::fontColor());
    textWithoutTitle_ = parts::addBoxLabel(*this, kTextSize, kTextBox, parts::fromCentre(kTextWithoutTitleOffset),
                                           GameManager::fontColor());

    closeMenu_ = parts::addButtonMenu(*this, "pb_close.png", kCloseTag, parts::fromCentre(kCloseOffset), onButton);
    const float arrowY = centre.y - kArrowBelowCentre;
    leftMenu_ = parts::addButtonMenu(*this, "pb_btn_left.png", kLeftTag, {kArrowInset, arrowY}, onButton);
    rightMenu_ = parts::addButtonMenu(*this, "pb_btn_right.png", kRightTag,
                                      {GameManager::width() - kArrowInset, arrowY}, onButton);

    for (engine::Menu* menu : {closeMenu_, leftMenu_, rightMenu_}) addMenu(menu);
    startHidden();
    listen(Events::openNews, [this](const engine::Event& event) { observerOpenNews(event); });
    return true;
}

int NewsLayer::form() const { return GameManager::pageToStory(page_); }

// Sets page_ and lastPage_ from the form in the payload before newsUpdate() reads them, and fills
// the card before it is shown.
void NewsLayer::observerOpenNews(const engine::Event& event) {
    hideAdsUnderDialog();
    // A close still playing out from an earlier visit must not end this one.
    stopAllActions();
    const ReachedPages pages = ReachedPages::find(event.intValue());
    page_ = pages.page;
    lastPage_ = pages.lastPage;
    newsUpdate();
    showDialog();
}

// The breaks come before each text, the first included, so a filled text starts two lines down in
// its box; an empty list gives an empty string.
std::string NewsLayer::joinTexts(const engine::Value& texts) {
    std::string text;
    for (const engine::Value& part : texts.asArray()) text += "\n\n" + part.asString();
    return text;
}

void NewsLayer::newsUpdate() {
    // Page 0 has no left arrow and lastPage_ no right one: with lastPage_ 2, page 1 shows both,
    // and with lastPage_ 0 neither shows.
    leftMenu_->setVisible(page_ != 0);
    rightMenu_->setVisible(page_ != lastPage_);
    // The list is keyed by the form as a decimal string, not by the page: form 12 is looked up as
    // "12".
    const engine::Value& entry = news_[std::to_string(form())];
    const std::string title = entry["Title"].asString();
    const bool titled = !title.empty();
    badge_->setVisible(titled);
    title_->setVisible(titled);
    // Without a title the label keeps the previous page's words, which stay unseen because it is
    // hidden.
    if (titled) title_->setText(title);
    const std::string text = joinTexts(entry["Texts"]);
    textBelowTitle_->setText(text);
    textWithoutTitle_->setText(text);
    textBelowTitle_->setVisible(titled);
    textWithoutTitle_->setVisible(!titled);
}

void NewsLayer::menuCallBack(engine::Button& sender) {
    SoundManager::playButton();
    switch (sender.tag()) {
        case kLeftTag:
            // Both arrows stop at the ends, so a press that arrives there redraws the same page
            // and page_ stays within 0 to lastPage_.
            if (page_ > 0) --page_;
            newsUpdate();
            break;
        case kRightTag:
            if (page_ < lastPage_) ++page_;
            newsUpdate();
            break;
        case kCloseTag:
            // The hand-over comes first: when it reports true, closeDialog() is not called here.
            if (!parts::handOverToReviewIfOwed(*this)) closeDialog();
            break;
        default:
            break;
    }
}
