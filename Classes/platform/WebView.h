// The in-game web page's view, an interface of our own with two backends:
// where the host shows real web views (Android), HostWebView hands the page
// to it; elsewhere DesktopWebView draws a finished card with the page's
// title and address and a button that opens it in the browser. Either way
// the view reports each load's end to its owner, and a history that changed
// without a load of its own (the host's view, where the player follows links).
#pragma once

#include "engine/scene/Node.h"

#include <functional>
#include <memory>
#include <string>

class WebView : public engine::Node {
public:
    using LoadHandler = std::function<void(const std::string& address)>;
    using HistoryHandler = std::function<void()>;

    // The backend the installed host calls for, `size` in design units.
    static std::unique_ptr<WebView> create(engine::Size size);

    // Starts loading `address`; the finished or failed handler follows,
    // perhaps at once.
    virtual void loadUrl(const std::string& address) = 0;
    virtual void stopLoading() = 0;
    virtual bool canGoBack() const = 0;
    virtual bool canGoForward() const = 0;
    virtual void goBack() = 0;
    virtual void goForward() = 0;

    void setOnFinished(LoadHandler handler) { onFinished_ = std::move(handler); }
    void setOnFailed(LoadHandler handler) { onFailed_ = std::move(handler); }
    void setOnHistoryChanged(HistoryHandler handler) { onHistoryChanged_ = std::move(handler); }

protected:
    void reportFinished(const std::string& address);
    void reportFailed(const std::string& address);
    void reportHistoryChanged();

private:
    LoadHandler onFinished_;
    LoadHandler onFailed_;
    HistoryHandler onHistoryChanged_;
};
