// The web view where the host has none (desktop and headless runs): a white
// page with a finished card naming the page (its title from the word list,
// its address) and a button that asks the host to open it in the user's
// browser. Its one-page "load" finishes at once; there is no history.
#pragma once

#include "platform/WebView.h"

namespace engine {
class Label;
}

class DesktopWebView : public WebView {
public:
    static constexpr int kOpenButtonTag = 1;

    static std::unique_ptr<DesktopWebView> create(engine::Size size);

    void loadUrl(const std::string& address) override;
    void stopLoading() override {}
    bool canGoBack() const override { return false; }
    bool canGoForward() const override { return false; }
    void goBack() override {}
    void goForward() override {}

    const std::string& address() const { return address_; }

private:
    DesktopWebView() = default;
    bool init(engine::Size size);
    void openInBrowser();

    std::string address_;
    engine::Label* addressLabel_ = nullptr;
};
