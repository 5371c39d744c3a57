// The web view of a host that has real ones (Android): the page is shown by
// the host over the view's rectangle and taken away again when the view
// stops or goes. The host's view keeps the history; this one asks the host
// where it can go, follows it every frame while the page is shown (the player
// follows links in the host's view, which the game does not see), and hands
// back and forward to the host. Its load counts as finished once handed over.
#pragma once

#include "platform/Host.h"
#include "platform/WebView.h"

class HostWebView : public WebView {
public:
    static std::unique_ptr<HostWebView> create(engine::Size size);
    ~HostWebView() override;

    void loadUrl(const std::string& address) override;
    void stopLoading() override;
    bool canGoBack() const override;
    bool canGoForward() const override;
    void goBack() override;
    void goForward() override;

    void update(float dt) override;

private:
    HostWebView() = default;
    platform::WebHistory history() const;

    bool shown_ = false;
    platform::WebHistory seen_;  // as last reported to the owner
};
