// Hands the page and the view's on-screen rectangle to the host.
#include "platform/HostWebView.h"

#include "platform/Host.h"

std::unique_ptr<HostWebView> HostWebView::create(engine::Size size) {
    auto view = std::unique_ptr<HostWebView>(new HostWebView());
    view->setContentSize(size);
    return view;
}

HostWebView::~HostWebView() { stopLoading(); }

void HostWebView::loadUrl(const std::string& address) {
    // The rectangle in design units, from its bottom left corner.
    const engine::Size size = contentSize();
    const engine::Point bottomLeft = toScene({0, 0});
    platform::Host::current().showWebView(address, bottomLeft.x, bottomLeft.y, size.width, size.height);
    shown_ = true;
    reportFinished(address);
}

void HostWebView::stopLoading() {
    if (!shown_) return;
    shown_ = false;
    platform::Host::current().hideWebView();
}
