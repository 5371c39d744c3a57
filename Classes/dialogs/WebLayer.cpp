// The web page layer: the view below the header, the header's three buttons
// (in one menu on the bar) and the log line after each load. The layer
// takes every touch that its own buttons do not, so nothing under the page
// can be pressed through it.
#include "dialogs/WebLayer.h"

#include "dialogs/parts/DialogLayer.h"
#include "app/GameManager.h"
#include "app/GameWords.h"
#include "platform/WebPage.h"
#include "platform/WebView.h"

#include "engine/core/Log.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"

namespace {
// Shows a web view under a header bar whose buttons drive the view's history. init adds the view
// with its callbacks, then the header, and starts the load last. From then on the view's reports
// of a finished load, a failed load or a changed history all lead to updateTitle, which sets the
// arrows to match. No pointers are kept in members: view, header and menu are looked up by tag
// when needed, so buildHeader and updateTitle must agree on the tags.
constexpr engine::Color4 kHeaderColor{255, 255, 255, 255};
constexpr engine::Color3 kBlack{0, 0, 0};
constexpr float kBackButtonX = 16;
constexpr float kBackButtonFontSize = 30;
constexpr float kArrowFromMiddle = 60;
constexpr float kArrowScale = 0.6f;
constexpr int kMenuTag = 1;
}  // namespace

WebLayer::WebLayer() : engine::ColorLayer(DialogLayer::kDialogColor) {}

// The view gets the screen height less the header: on a screen 1136 high it is 1136 - 100 = 1036
// high.
std::unique_ptr<WebLayer> WebLayer::create() {
    return create(WebView::create({GameManager::width(), GameManager::height() - kHeaderHeight}));
}

std::unique_ptr<WebLayer> WebLayer::create(std::unique_ptr<WebView> view) {
    // The constructor is private, so make_unique cannot be used here.
    auto layer = std::unique_ptr<WebLayer>(new WebLayer());
    if (!layer->init(std::move(view))) return nullptr;
    return layer;
}

bool WebLayer::init(std::unique_ptr<WebView> view) {
    const float vw = GameManager::width();
    const float vh = GameManager::height();
    if (!view) return false;
    view->setContentSize({vw, vh - kHeaderHeight});
    // Anchored at the middle of its top edge, so the position below puts that edge exactly where
    // the bar ends.
    view->setAnchor({0.5f, 1.0f});
    view->setPosition(vw / 2, vh - kHeaderHeight);
    // The callbacks capture a bare this; the view is about to become this layer's child, which
    // ties it to the layer they call.
    view->setOnFinished([this](const std::string& address) { onFinished(address); });
    view->setOnFailed([this](const std::string& address) { onFailed(address); });
    view->setOnHistoryChanged([this] { updateTitle(); });
    // The move leaves `view` empty, so the load below goes through the returned pointer.
    WebView* shown = addChild(std::move(view), 0, kWebViewTag);

    buildHeader();
    // Touches that miss the header's buttons end here.
    engine::TouchHandlers swallow;
    // Returning true claims the touch. A hidden layer returns false, so touches pass on to what is
    // then visible.
    swallow.began = [this](const engine::Touch&) { return isVisibleOnScreen(); };
    addTouchListener(std::move(swallow));

    // Loading starts after the header exists, so a report from the view finds the arrows that
    // updateTitle sets.
    shown->loadUrl(webpage::address());
    return true;
}

void WebLayer::buildHeader() {
    const float vw = GameManager::width();
    auto bar = std::make_unique<engine::ColorLayer>(kHeaderColor, engine::Size{vw, kHeaderHeight});
    bar->setAnchor({0.5f, 1.0f});
    bar->setPosition(vw / 2, GameManager::height());
    engine::ColorLayer* header = addChild(std::move(bar), 0, kHeaderTag);

    auto menu = std::make_unique<engine::Menu>();
    menu->setPosition(0, 0);
    const float middleY = kHeaderHeight / 2;

    auto back = std::make_unique<engine::TextButton>(GameWords::text("WebBack"), GameManager::font(),
                                                     kBackButtonFontSize, [this](engine::Button&) { onBackButton(); });
    back->label()->setTextColor(kBlack);
    // Anchored at its left edge, so a longer caption grows to the right from x = 16.
    back->setAnchor({0.0f, 0.5f});
    back->setPosition(kBackButtonX, middleY);
    menu->addChild(std::move(back), 0, kBackButtonTag);

    auto backArrow = engine::ImageButton::fromFrames("web_arrow_on.png", "web_arrow.png", "web_arrow.png",
                                                     [this](engine::Button&) { onBackArrow(); });
    backArrow->setPosition(vw / 2 - kArrowFromMiddle, middleY);
    backArrow->setScale(kArrowScale);
    // Both arrows start disabled because there is no history yet; updateTitle enables them.
    backArrow->setEnabled(false);
    menu->addChild(std::move(backArrow), 0, kBackArrowTag);

    auto forwardArrow = engine::ImageButton::fromFrames("web_arrow_on2.png", "web_arrow2.png", "web_arrow2.png",
                                                        [this](engine::Button&) { onForwardArrow(); });
    forwardArrow->setPosition(vw / 2 + kArrowFromMiddle, middleY);
    forwardArrow->setScale(kArrowScale);
    forwardArrow->setEnabled(false);
    menu->addChild(std::move(forwardArrow), 0, kForwardArrowTag);

    header->addChild(std::move(menu), 0, kMenuTag);
}

// Null when no web view sits under the tag, so callers check the result.
WebView* WebLayer::webView() const { return dynamic_cast<WebView*>(childByTag(kWebViewTag)); }

void WebLayer::updateTitle() {
    WebView* view = webView();
    engine::Node* header = childByTag(kHeaderTag);
    engine::Node* menu = header ? header->childByTag(kMenuTag) : nullptr;
    if (!view || !menu) return;
    if (auto* back = dynamic_cast<engine::Button*>(menu->childByTag(kBackArrowTag))) back->setEnabled(view->canGoBack());
    if (auto* forward = dynamic_cast<engine::Button*>(menu->childByTag(kForwardArrowTag)))
        forward->setEnabled(view->canGoForward());
}

void WebLayer::close() {
    if (WebView* view = webView()) view->stopLoading();
    // This can destroy the layer, so it stays last and nothing may touch members afterwards.
    removeFromParent();
}

// Steps back through the history and closes once there is none left: after A then B, the first
// press returns to A and the second closes. A missing view closes too.
void WebLayer::onBackButton() {
    WebView* view = webView();
    if (view && view->canGoBack()) {
        view->goBack();
    } else {
        close();
    }
}

// Unlike the back button, the arrow does not close the layer when there is nothing to go back to.
void WebLayer::onBackArrow() {
    WebView* view = webView();
    if (view && view->canGoBack()) view->goBack();
}

void WebLayer::onForwardArrow() {
    WebView* view = webView();
    if (view && view->canGoForward()) view->goForward();
}

void WebLayer::onFinished(const std::string& address) {
    engine::logLine("didFinishLoading... " + address);
    updateTitle();
}

// A failed load refreshes the arrows like a finished one; only the log line differs.
void WebLayer::onFailed(const std::string& address) {
    engine::logLine("didFailLoading... " + address);
    updateTitle();
}
