// The host the game talks to when the shell installed none: it records
// nothing and does nothing, and its version text is empty. The shell
// installs a real one (desktop/: the window's or the recording host).
#pragma once

#include "platform/Host.h"

namespace platform {

class NullHost final : public Host {
public:
    void launchUrl(const std::string&) override {}
    void twitter(const std::string&, bool, int) override {}
    void line(const std::string&) override {}
    void adInit() override {}
    std::string getVersionNnmber() override { return {}; }
    void showLocalNotification(const std::string&, int, int) override {}
    void cancelLocalNotification(int) override {}
    void adNetwork(const std::string&, const std::string&, const std::vector<std::string>&) override {}
    WebHistory webViewHistory() override { return {}; }
    void webViewGoBack() override {}
    void webViewGoForward() override {}
};

}  // namespace platform
