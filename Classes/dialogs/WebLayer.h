// The in-game web page: the configured page in a web view under a white
// header bar with a back button ("＜ 前に戻る", which leaves the page on the
// first page of its history) and back and forward arrows that follow the
// history. Made each time it is opened (by the ad dialog or the menu); it
// removes itself when closed.
#pragma once

#include "engine/scene/Scene.h"

#include <memory>
#include <string>

class WebView;

class WebLayer : public engine::ColorLayer {
public:
    static constexpr int kWebViewTag = 1000;
    static constexpr int kHeaderTag = 1001;
    static constexpr int kBackButtonTag = 1002;
    static constexpr int kBackArrowTag = 1003;
    static constexpr int kForwardArrowTag = 1004;
    static constexpr float kHeaderHeight = 100;

    // Builds the page and starts loading the configured address in the web
    // view of the installed host (see WebView::create).
    static std::unique_ptr<WebLayer> create();
    // The same in `view`, which the layer takes (tests hand in their own).
    static std::unique_ptr<WebLayer> create(std::unique_ptr<WebView> view);

    // Enables each arrow exactly when the view can go that way.
    void updateTitle();
    // Stops loading and removes the layer from its parent.
    void close();

    WebView* webView() const;

private:
    WebLayer();
    bool init(std::unique_ptr<WebView> view);
    void buildHeader();
    void onBackButton();
    void onBackArrow();
    void onForwardArrow();
    void onFinished(const std::string& address);
    void onFailed(const std::string& address);
};
