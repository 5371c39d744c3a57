// The web view of a host that has real ones (Android): the page is shown by
// the host over the view's rectangle and taken away again when the view
// stops or goes. The host's view keeps its own history, so this one has none
// to offer and its load counts as finished once handed over.
#pragma once

#include "platform/WebView.h"

class HostWebView : public WebView {
public:
    static std::unique_ptr<HostWebView> create(engine::Size size);
    ~HostWebView() override;

    void loadUrl(const std::string& address) override;
    void stopLoading() override;
    bool canGoBack() const override { return false; }
    bool canGoForward() const override { return false; }
    void goBack() override {}
    void goForward() override {}

private:
    HostWebView() = default;
    bool shown_ = false;
};
