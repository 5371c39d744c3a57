// The help strip, its arrows, dots and swipes.
#include "dialogs/HelpLayer.h"

#include "app/Events.h"
#include "dialogs/parts/DialogAds.h"
#include "dialogs/parts/DialogParts.h"
#include "app/GameManager.h"
#include "app/SoundManager.h"

#include "engine/actions/Actions.h"
#include "engine/scene/Sprite.h"

#include <cmath>
#include <string>

namespace {

// Lays the help pages side by side on one strip and slides that strip sideways to bring a page
// into view. Page p is at rest when the strip's x is minus p screen widths. An arrow changes page_
// first and then moves the strip to match, while a swipe moves the strip first and actionMove
// reads page_ back from where it stopped. Both ways end in menuUpdate, which sets the arrows and
// dots from page_.
constexpr engine::Point kCloseOnLastPage{270, 435};
constexpr float kDotsBelowCentre = 430;
constexpr float kDotGap = 30;
constexpr float kArrowInset = 50;

// A row of page dots showing `frameName`, tagged from `firstTag`; the dots
// only show, so their menu stays disabled.
engine::Menu* addDots(engine::Node& parent, const std::string& frameName, int firstTag) {
    auto* menu = parent.addChild(std::make_unique<engine::Menu>());
    menu->setPosition(parts::fromCentre({0, -kDotsBelowCentre}));
    // Consecutive tags let menuUpdate find the dot of page i as firstTag + i. The dots get no
    // handler.
    for (int i = 0; i < HelpLayer::kPageCount; ++i)
        menu->addChild(engine::ImageButton::fromFrames(frameName, frameName, nullptr), 0, firstTag + i);
    menu->alignHorizontally(kDotGap);
    menu->setEnabled(false);
    return menu;
}

}  // namespace

HelpLayer::HelpLayer() : DialogLayer(Events::closeHelp) {}

std::unique_ptr<HelpLayer> HelpLayer::create() {
    std::unique_ptr<HelpLayer> layer(new HelpLayer());
    if (!layer->init()) return nullptr;
    return layer;
}

bool HelpLayer::init() {
    listen(Events::openHelp, [this](const engine::Event&) { observerOpenHelp(); });
    auto onButton = [this](engine::Button& sender) { menuCallBack(sender); };
    const float w = GameManager::width();
    const engine::Point centre = GameManager::center();

    strip_ = addChild(std::make_unique<engine::Layer>());
    for (int i = 0; i < kPageCount; ++i) {
        // With a width of 640, page 2 is centred at 320 + 2 * 640 = 1600, and a strip at x = -1280
        // brings it back to 320, the middle of the screen.
        const engine::Point at{centre.x + static_cast<float>(i) * w, centre.y};
        auto frame = engine::Sprite::fromFrameName("popup_m.png");
        frame->setPosition(at);
        strip_->addChild(std::move(frame));
        // Pages count from 0 but the picture files from 1, so page 0 shows help_1.png.
        auto picture = engine::Sprite::fromFile("help/help_" + std::to_string(i + 1) + ".png");
        picture->setPosition(at);
        strip_->addChild(std::move(picture));
    }
    const engine::Point lastPage{centre.x + static_cast<float>(kPageCount - 1) * w, centre.y};
    // The close button is a child of the strip, so it slides in with the last page and is out of
    // view on the earlier ones.
    closeMenu_ = parts::addButtonMenu(*strip_, "pb_close.png", kCloseTag, lastPage + kCloseOnLastPage, onButton);

    // Both rows lie at the same place; menuUpdate shows one dot of the two at each position.
    litDots_ = addDots(*this, "on.png", kLitDotTag);
    unlitDots_ = addDots(*this, "off.png", kUnlitDotTag);
    leftMenu_ = parts::addButtonMenu(*this, "pb_btn_left.png", kLeftTag, {kArrowInset, centre.y}, onButton);
    rightMenu_ = parts::addButtonMenu(*this, "pb_btn_right.png", kRightTag, {w - kArrowInset, centre.y}, onButton);
    // The dot menus are left out, since addDots disables them for good.
    for (engine::Menu* menu : {closeMenu_, leftMenu_, rightMenu_}) addMenu(menu);

    menuUpdate();
    startHidden();
    return true;
}

void HelpLayer::observerOpenHelp() {
    hideAdsUnderDialog();
    showDialog();
}

void HelpLayer::menuCallBack(engine::Button& sender) {
    SoundManager::playButton();
    // Input goes off before the slide and comes back in the slide's callback. Stopping the strip's
    // actions in between would drop that callback and leave the buttons disabled. The close branch
    // does not turn them on again.
    menuEnabledFalse();
    const int tag = sender.tag();
    if (tag == kCloseTag) {
        run(engine::sequence(engine::hide(), engine::callback([this] { actionClose(); })));
        return;
    }
    if (tag == kLeftTag && page_ > 0) --page_;
    if (tag == kRightTag && page_ < kPageCount - 1) ++page_;
    strip_->stopAllActions();
    // The target comes from page_ and not from the strip's present x, so a slide that starts from
    // a half-dragged strip still ends exactly on a page.
    const engine::Point rest{-GameManager::width() * static_cast<float>(page_), strip_->position().y};
    strip_->run(engine::sequence(engine::moveTo(kArrowMoveSeconds, rest), engine::callback([this] {
                                     menuUpdate();
                                     menuEnabledTrue();
                                 })));
}

void HelpLayer::menuUpdate() {
    leftMenu_->setVisible(page_ != 0);
    rightMenu_->setVisible(page_ != kPageCount - 1);
    for (int i = 0; i < kPageCount; ++i) {
        if (engine::Node* lit = litDots_->childByTag(kLitDotTag + i)) lit->setVisible(i == page_);
        if (engine::Node* unlit = unlitDots_->childByTag(kUnlitDotTag + i)) unlit->setVisible(i != page_);
    }
}

// Swiping follows the buttons: switching off installs empty handlers, so a drag cannot disturb an
// arrow's slide.
void HelpLayer::menuEnabled(bool on) {
    DialogLayer::menuEnabled(on);
    engine::TouchHandlers handlers;
    if (on) {
        handlers.began = [this](const engine::Touch& touch) { return onTouchBegan(touch); };
        handlers.moved = [this](const engine::Touch& touch) { onTouchMoved(touch); };
        handlers.ended = [this](const engine::Touch& touch) { onTouchEnded(touch); };
    }
    parts::replaceTouchListener(*this, touchListener_, std::move(handlers));
}

bool HelpLayer::onTouchBegan(const engine::Touch& touch) {
    lastTouchX_ = touch.location.x;
    // A finger can catch the strip during a snap. That also drops the pending actionMove, so page_
    // remains the page before the snap until the next release settles.
    strip_->stopAllActions();
    return true;
}

void HelpLayer::onTouchMoved(const engine::Touch& touch) {
    const engine::Point at = strip_->position();
    // The strip follows the finger by the change in x since the last event and may be dragged past
    // either end; swipeTarget brings it back on release.
    strip_->setPosition(at.x + touch.location.x - lastTouchX_, at.y);
    lastTouchX_ = touch.location.x;
}

float HelpLayer::swipeTarget(float x) const {
    const float w = GameManager::width();
    const float last = -w * static_cast<float>(kPageCount - 1);
    // The ends are tested first, which keeps the one-page steps below within the strip. For
    // example, with a width of 640, a threshold of 100 and page_ 1, rest is -640: x = -500 goes to
    // 0, x = -780 to -1280, and x = -600 back to -640.
    if (x > 0) return 0;
    if (x < last) return last;
    const float rest = -w * static_cast<float>(page_);
    if (x > rest + kSwipeThreshold) return rest + w;
    if (x < rest - kSwipeThreshold) return rest - w;
    return rest;
}

void HelpLayer::onTouchEnded(const engine::Touch& touch) {
    (void)touch;
    const engine::Point at = strip_->position();
    strip_->stopAllActions();
    // page_ keeps its old value during the snap, as swipeTarget measures from it; actionMove
    // updates it on arrival.
    strip_->run(engine::sequence(engine::moveTo(kSnapSeconds, {swipeTarget(at.x), at.y}),
                                 engine::callback([this] { actionMove(); })));
}

void HelpLayer::actionMove() {
    // The strip rests on a page; rounding keeps a move's last float step from
    // reading as the page before.
    page_ = static_cast<int>(std::lround(std::fabs(strip_->position().x) / GameManager::width()));
    // The arrows and dots wait for the new page_, such as 2 for a strip at -1280 with a width of
    // 640.
    menuUpdate();
}
