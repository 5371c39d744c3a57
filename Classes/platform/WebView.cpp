// Picks the web view backend from the installed host and passes load and
// history reports to the view's owner.
#include "platform/WebView.h"

#include "platform/DesktopWebView.h"
#include "platform/Host.h"
#include "platform/HostWebView.h"

std::unique_ptr<WebView> WebView::create(engine::Size size) {
    if (platform::Host::current().hasWebView()) return HostWebView::create(size);
    return DesktopWebView::create(size);
}

void WebView::reportFinished(const std::string& address) {
    if (onFinished_) onFinished_(address);
}

void WebView::reportFailed(const std::string& address) {
    if (onFailed_) onFailed_(address);
}

void WebView::reportHistoryChanged() {
    if (onHistoryChanged_) onHistoryChanged_();
}
