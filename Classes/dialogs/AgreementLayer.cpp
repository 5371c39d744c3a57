// The terms' paragraphs, their scrolling and the close button.
#include "dialogs/AgreementLayer.h"

#include "app/Events.h"
#include "dialogs/parts/DialogAds.h"
#include "dialogs/parts/DialogParts.h"
#include "app/GameManager.h"
#include "app/SoundManager.h"

#include "engine/core/Value.h"
#include "engine/scene/Label.h"

#include <algorithm>
#include <string>

namespace {
constexpr float kCloseRight = 270;
constexpr float kCloseBelowTop = 50;
// The second paragraph is the heading, centred.
constexpr int kHeadingParagraph = 1;
}  // namespace

AgreementLayer::AgreementLayer() : DialogLayer(Events::closeAgreement) {}

std::unique_ptr<AgreementLayer> AgreementLayer::create() {
    auto layer = std::unique_ptr<AgreementLayer>(new AgreementLayer());
    if (!layer->init()) return nullptr;
    return layer;
}

bool AgreementLayer::init() {
    listen(Events::openAgreement, [this](const engine::Event&) { observerOpenAgreement(); });
    // The scene tree owns the container and container_ only borrows it. The text goes in here
    // rather than on the dialog, so scrolling moves the paragraphs and leaves the close button in
    // place.
    container_ = addChild(std::make_unique<engine::Layer>());
    closeMenu_ = parts::addButtonMenu(*this, "pb_close.png", kCloseTag,
                                      {GameManager::center().x + kCloseRight, GameManager::height() - kCloseBelowTop},
                                      [this](engine::Button& sender) { menuCallBack(sender); });
    addMenu(closeMenu_);
    startHidden();
    return true;
}

void AgreementLayer::observerOpenAgreement() {
    hideAdsUnderDialog();
    if (!textBuilt_) buildText();
    showDialog();
}

void AgreementLayer::buildText() {
    // Set before loading, so even an empty list counts as built and later openings do not add the
    // paragraphs twice.
    textBuilt_ = true;
    const engine::Value terms = GameManager::loadList(GameManager::kAgreementListFormat);
    const engine::Value& texts = terms["Texts"];
    // The paragraphs are keyed "1", "2" and so on up to the count. The numbering must have no
    // gaps: with keys 1, 2 and 4 the loop would ask for 1, 2 and 3 and never reach the last one.
    const std::size_t count = texts.asDictionary().size();
    // During the loop this is the distance from the screen top to the next paragraph's top edge.
    // If the first paragraph is 60 tall, its middle lies 100 + 30 = 130 below the top and the
    // second starts at 100 + 60 + 30 = 190.
    contentHeight_ = kTopMargin;
    for (std::size_t i = 0; i < count; ++i) {
        const engine::HAlign align =
            i == kHeadingParagraph ? engine::HAlign::center : engine::HAlign::left;
        // The box is as wide as the column and as tall as its text.
        auto label = std::make_unique<engine::Label>(texts[std::to_string(i + 1)].asString(), GameManager::font(),
                                                     kTextSize, engine::Size{kTextWidth, 0}, align,
                                                     engine::VAlign::top);
        label->setTextColor(GameManager::btnFontColor());
        const float height = label->contentSize().height;
        label->setPosition(GameManager::center().x, GameManager::height() - (contentHeight_ + height / 2));
        container_->addChild(std::move(label));
        contentHeight_ += height + kParagraphGap;
    }
}

// A column of 1500 on a screen 960 high can move 540. The floor of zero also keeps the bounds in
// scrollBy in order, as std::clamp requires the lower one not to exceed the upper.
float AgreementLayer::maxScroll() const { return std::max(0.0f, contentHeight_ - GameManager::height()); }

void AgreementLayer::menuCallBack(engine::Button& sender) {
    SoundManager::playButton();
    if (sender.tag() == kCloseTag) closeDialog();
}

void AgreementLayer::menuEnabled(bool on) {
    // The base handles the menus registered with addMenu; the drag listener is this class's own
    // and has to be switched alongside. When off, the handlers are passed on empty.
    DialogLayer::menuEnabled(on);
    engine::TouchHandlers handlers;
    if (on) {
        handlers.began = [this](const engine::Touch& touch) { return onTouchBegan(touch); };
        handlers.moved = [this](const engine::Touch& touch) { onTouchMoved(touch); };
    }
    parts::replaceTouchListener(*this, touchListener_, std::move(handlers));
}

bool AgreementLayer::onTouchBegan(const engine::Touch& touch) {
    // Gives the first move something to measure from; otherwise the text would jump by the
    // distance from the previous drag's last point.
    lastTouchY_ = touch.location.y;
    return true;
}

void AgreementLayer::onTouchMoved(const engine::Touch& touch) {
    // A finger going up from 400 to 430 gives d = -30, so scrollBy gets +30 and the text follows
    // it upwards.
    const float d = lastTouchY_ - touch.location.y;
    // Updated even when the column is at its limit, so turning the finger round moves the text at
    // once instead of first making up the overshoot.
    lastTouchY_ = touch.location.y;
    scrollBy(-d);
}

void AgreementLayer::scrollBy(float points) {
    // A column shorter than the screen cannot be dragged off its top.
    const float y = std::clamp(container_->position().y + points, 0.0f, maxScroll());
    container_->setPosition(container_->position().x, y);
}
