// The desktop hosts: a record of every call (and its `host FILE` dump), and in a window the browser only
// for http(s) addresses, started as one argument without a shell; headless
// nothing is started; with no host installed the game reaches a null host.
#include "support/ShellFixture.h"
#include "desktop/DesktopHost.h"
#include "platform/NullHost.h"
#include "platform/GameLauncher.h"
#include "platform/LocalNotification.h"
#include "pomerel/Version.h"
#include "support/JsonRead.h"

#include <regex>

namespace {

using platform::HostCall;

class DesktopHostTest : public shelltest::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        desktop_.setEcho(false);
        desktop_.setSpawner([this](const std::vector<std::string>& argv) {
            spawned_.push_back(argv);
            return true;
        });
        platform::Host::set(&desktop_);
    }

    desktop::DesktopHost desktop_;
    std::vector<std::vector<std::string>> spawned_;
};

TEST(RecordingHostDump, EveryCallInOrderWithTextArguments) {
    desktop::RecordingHost host;
    host.setEcho(false);
    EXPECT_EQ(host.callsJson(), "[]\n");
    host.adInit();
    host.twitter("進化したよ", true, 4);
    host.showLocalNotification("charged", 3600, 1);
    std::string error;
    const std::optional<engine::Value> dump = testsupport::parseJson(host.callsJson(), &error);
    ASSERT_TRUE(dump) << error;
    ASSERT_TRUE(dump->isArray());
    ASSERT_EQ(dump->asArray().size(), 3u);
    EXPECT_EQ(dump->at(0)["call"].asString(), "adInit");
    EXPECT_TRUE(dump->at(0)["args"].isArray());
    EXPECT_TRUE(dump->at(0)["args"].asArray().empty());
    EXPECT_EQ(dump->at(1)["call"].asString(), "twitter");
    EXPECT_EQ(dump->at(1)["args"].at(0).asString(), "進化したよ");
    EXPECT_EQ(dump->at(1)["args"].at(1).asString(), "true");
    EXPECT_EQ(dump->at(1)["args"].at(2).asString(), "4");
    EXPECT_EQ(dump->at(2)["args"].asArray().size(), 3u);
}

TEST_F(DesktopHostTest, RefusesAnythingButWebAddresses) {
    const char* refused[] = {
        "file:///etc/passwd",
        "javascript:",
        "javascript:alert(1)",
        "-oProxyCommand",
        "-oProxyCommand=touch /tmp/pwned",
        "",
        "http://",
        "https://",
        "http:///etc/passwd",
        "ftp://example.com/file",
        "mailto:someone@example.com",
        "example.com",
        "https://exa mple.com",
        "https://example.com/\nrm -rf ~",
        "https://example.com/\t",
        " https://example.com",
        "httpx://example.com",
        "https:example.com",
    };
    for (const char* url : refused) {
        desktop_.clearCalls();
        desktop_.launchUrl(url);
        EXPECT_TRUE(spawned_.empty()) << "started something for \"" << url << "\"";
        ASSERT_EQ(desktop_.calls().size(), 1u) << url;
        EXPECT_EQ(desktop_.calls()[0].name, "launchUrl");
        EXPECT_EQ(desktop_.calls()[0].args, (std::vector<std::string>{url}));
    }
}

TEST_F(DesktopHostTest, OpensWebAddressesAsOneArgument) {
    const char* accepted[] = {
        "https://play.example.com/store/apps/details?id=com.kestwick.pomerel",
        "http://example.org",
        "HTTPS://EXAMPLE.COM/",
        "https://example.com/?q=$(touch%20/tmp/pwned);rm&x=`id`|cat",
        "https://例え.jp/ページ",
    };
    for (const char* url : accepted) {
        spawned_.clear();
        desktop_.launchUrl(url);
        ASSERT_EQ(spawned_.size(), 1u) << url;
        EXPECT_EQ(spawned_[0], (std::vector<std::string>{"xdg-open", url}));
    }
}

TEST(RecordingHost, HeadlessRecordsButStartsNothing) {
    desktop::RecordingHost host;
    host.setEcho(false);
    host.launchUrl("https://example.com");
    ASSERT_EQ(host.calls().size(), 1u);
    EXPECT_EQ(host.calls()[0].args, (std::vector<std::string>{"https://example.com"}));
}

// A run that never asks for the record keeps none, however long it plays;
// the calls still show on stderr.
TEST(RecordingHost, WithoutRecordingKeepsNoCallsButStillSaysThem) {
    desktop::RecordingHost host;
    host.launchUrl("https://example.com/kept");
    host.setRecording(false);
    testing::internal::CaptureStderr();
    for (int i = 0; i < 1000; ++i) host.cancelLocalNotification(1);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(host.calls().empty());
    EXPECT_NE(said.find("host: cancelLocalNotification \"1\""), std::string::npos) << said.substr(0, 200);
}

TEST_F(DesktopHostTest, RecordsEveryCallWithItsArgumentsAsText) {
    GameLauncher::twitter("進化したよ！", true, 3);
    GameLauncher::line("line text");
    GameLauncher::adInit();
    LocalNotification::show("もどってきて", 172800, 3);
    LocalNotification::cancel(2);
    GameLauncher::launchUrl(nullptr);
    const std::vector<HostCall> expected = {
        {"twitter", {"進化したよ！", "true", "3"}},
        {"line", {"line text"}},
        {"adInit", {}},
        {"showLocalNotification", {"もどってきて", "172800", "3"}},
        {"cancelLocalNotification", {"2"}},
        {"launchUrl", {""}},
    };
    const auto& calls = desktop_.calls();
    ASSERT_EQ(calls.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(calls[i].name, expected[i].name) << i;
        EXPECT_EQ(calls[i].args, expected[i].args) << i;
    }
    EXPECT_TRUE(spawned_.empty());
}

TEST_F(DesktopHostTest, FacebookReachesNobodyAndLineIsOffered) {
    GameLauncher::facebook("text", false, 4);
    EXPECT_TRUE(desktop_.calls().empty());
    EXPECT_TRUE(GameLauncher::isLine());
}

TEST_F(DesktopHostTest, VersionIsTheProjectVersion) {
    const std::string version = GameLauncher::getVersionNnmber();
    EXPECT_TRUE(std::regex_match(version, std::regex("[0-9]+\\.[0-9]+\\.[0-9]+"))) << version;
    EXPECT_EQ(version, pomerel::kVersion);
    EXPECT_EQ(desktop_.calls().back().name, "getVersionNnmber");
}

TEST_F(DesktopHostTest, TheInstalledHostIsCurrentAndNullGoesBackToTheBuiltIn) {
    EXPECT_EQ(&platform::Host::current(), &desktop_);
    platform::Host::set(nullptr);
    platform::Host& builtIn = platform::Host::current();
    EXPECT_NE(&builtIn, &desktop_);
    EXPECT_NE(dynamic_cast<platform::NullHost*>(&builtIn), nullptr);
    platform::Host::set(&desktop_);
}

TEST_F(DesktopHostTest, WithNoHostInstalledTheGameReachesNobody) {
    platform::Host::set(nullptr);
    GameLauncher::adInit();
    GameLauncher::launchUrl("https://example.com");
    EXPECT_EQ(GameLauncher::getVersionNnmber(), "");
    platform::Host::set(&desktop_);
    EXPECT_TRUE(desktop_.calls().empty());
    EXPECT_TRUE(spawned_.empty());
}

TEST(HostText, ArgumentsAsText) {
    EXPECT_EQ(platform::hostText(true), "true");
    EXPECT_EQ(platform::hostText(false), "false");
    EXPECT_EQ(platform::hostText(-12), "-12");
    EXPECT_EQ(platform::hostText(158.0f), "158");
    EXPECT_EQ(platform::hostText(0.5f), "0.5");
}

}  // namespace

namespace {

TEST(DesktopHostPrograms, StartsProgramsWithoutAShell) {
    EXPECT_TRUE(desktop::DesktopHost::startProgram({"true"}));
    EXPECT_FALSE(desktop::DesktopHost::startProgram({"pomerel-no-such-program-anywhere"}));
    EXPECT_FALSE(desktop::DesktopHost::startProgram({}));
}

}  // namespace
