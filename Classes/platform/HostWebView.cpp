// Hands the page and the view's on-screen rectangle to the host, and asks
// the host's history on every frame while the page is shown.
#include "platform/HostWebView.h"

std::unique_ptr<HostWebView> HostWebView::create(engine::Size size) {
    auto view = std::unique_ptr<HostWebView>(new HostWebView());
    view->setContentSize(size);
    view->startUpdate();
    return view;
}

HostWebView::~HostWebView() { stopLoading(); }

void HostWebView::loadUrl(const std::string& address) {
    // The rectangle in design units, from its bottom left corner.
    const engine::Size size = contentSize();
    const engine::Point bottomLeft = toScene({0, 0});
    platform::Host::current().showWebView(address, bottomLeft.x, bottomLeft.y, size.width, size.height);
    shown_ = true;
    seen_ = history();
    reportFinished(address);
}

void HostWebView::stopLoading() {
    if (!shown_) return;
    shown_ = false;
    seen_ = {};
    platform::Host::current().hideWebView();
}

platform::WebHistory HostWebView::history() const {
    return shown_ ? platform::Host::current().webViewHistory() : platform::WebHistory{};
}

bool HostWebView::canGoBack() const { return history().canGoBack; }

bool HostWebView::canGoForward() const { return history().canGoForward; }

void HostWebView::goBack() {
    if (shown_) platform::Host::current().webViewGoBack();
}

void HostWebView::goForward() {
    if (shown_) platform::Host::current().webViewGoForward();
}

void HostWebView::update(float dt) {
    (void)dt;
    if (!shown_) return;
    const platform::WebHistory now = history();
    if (now == seen_) return;
    seen_ = now;
    reportHistoryChanged();
}
