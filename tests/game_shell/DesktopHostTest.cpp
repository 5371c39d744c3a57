// The desktop host: a record of every call, and the browser only for http(s)
// addresses, started as one argument without a shell, never when headless.
#include "ShellFixture.h"
#include "platform/GameLauncher.h"
#include "platform/LocalNotification.h"
#include "pomerel/Version.h"

#include <regex>

namespace {

using platform::DesktopHost;
using platform::HostCall;

// Checks what the desktop host records and what it would start, without starting a browser. The
// fixture's spawner only notes each argument list in spawned_, so a test compares two records:
// host_.calls() for what was asked and spawned_ for what would have run. Calls come either
// straight on host_ or through GameLauncher and LocalNotification, which reach it as the current
// host. The tests outside the fixture build their own host or call static functions.
class DesktopHostTest : public shelltest::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // The base fixture sets headless, under which nothing reaches the spawner, and the checks
        // for an empty spawned_ would then pass for any address.
        host_.setHeadless(false);
    }
};

TEST_F(DesktopHostTest, RefusesAnythingButWebAddresses) {
    // Covers other schemes, words that begin with a dash as program options do, addresses with no
    // host, blanks and control characters inside or in front, and schemes that are only nearly
    // right.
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
        host_.clearCalls();
        host_.launchUrl(url);
        // spawned_ is not cleared in this loop, so it has to stay empty over the whole list; the
        // calls are cleared for each address.
        EXPECT_TRUE(spawned_.empty()) << "started something for \"" << url << "\"";
        // A refused address is still recorded, with its text unchanged.
        ASSERT_EQ(host_.calls().size(), 1u) << url;
        EXPECT_EQ(host_.calls()[0].name, "launchUrl");
        EXPECT_EQ(host_.calls()[0].args, (std::vector<std::string>{url}));
    }
}

TEST_F(DesktopHostTest, OpensWebAddressesAsOneArgument) {
    // The scheme may be in capitals, and characters that mean something to a shell, or lie outside
    // ASCII, are passed on as they stand.
    const char* accepted[] = {
        "https://play.example.com/store/apps/details?id=com.kestwick.pomerel",
        "http://example.org",
        "HTTPS://EXAMPLE.COM/",
        "https://example.com/?q=$(touch%20/tmp/pwned);rm&x=`id`|cat",
        "https://例え.jp/ページ",
    };
    for (const char* url : accepted) {
        spawned_.clear();
        host_.launchUrl(url);
        ASSERT_EQ(spawned_.size(), 1u) << url;
        // Exactly two entries, the program and the whole address, so nothing in the address is
        // split off as a further argument.
        EXPECT_EQ(spawned_[0], (std::vector<std::string>{"xdg-open", url}));
    }
}

TEST_F(DesktopHostTest, HeadlessRecordsButStartsNothing) {
    host_.setHeadless(true);
    host_.launchUrl("https://example.com");
    EXPECT_TRUE(spawned_.empty());
    ASSERT_EQ(host_.calls().size(), 1u);
    EXPECT_EQ(host_.calls()[0].args, (std::vector<std::string>{"https://example.com"}));
}

// Each check builds a new host after changing the variable, because the setting is taken up at
// construction. "0" counts the same as not set.
TEST(DesktopHostEnvironment, HeadlessFromTheEnvironment) {
    setenv("POMEREL_HEADLESS", "1", 1);
    EXPECT_TRUE(DesktopHost().isHeadless());
    setenv("POMEREL_HEADLESS", "0", 1);
    EXPECT_FALSE(DesktopHost().isHeadless());
    unsetenv("POMEREL_HEADLESS");
    EXPECT_FALSE(DesktopHost().isHeadless());
}

TEST_F(DesktopHostTest, RecordsEveryCallWithItsArgumentsAsText) {
    GameLauncher::twitter("進化したよ！", true, 3);
    GameLauncher::line("line text");
    GameLauncher::adInit();
    LocalNotification::show("もどってきて", 172800, 3);
    LocalNotification::cancel(2);
    GameLauncher::launchUrl(nullptr);
    // Flags become "true" or "false", numbers plain digits, and a null address an empty string.
    // That empty address is also refused, so spawned_ stays empty although the host is not
    // headless here.
    const std::vector<HostCall> expected = {
        {"twitter", {"進化したよ！", "true", "3"}},
        {"line", {"line text"}},
        {"adInit", {}},
        {"showLocalNotification", {"もどってきて", "172800", "3"}},
        {"cancelLocalNotification", {"2"}},
        {"launchUrl", {""}},
    };
    const auto& calls = host_.calls();
    // Stops the test on a different length, since the loop indexes both lists.
    ASSERT_EQ(calls.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(calls[i].name, expected[i].name) << i;
        EXPECT_EQ(calls[i].args, expected[i].args) << i;
    }
    EXPECT_TRUE(spawned_.empty());
}

TEST_F(DesktopHostTest, FacebookReachesNobodyAndLineIsOffered) {
    GameLauncher::facebook("text", false, 4);
    EXPECT_TRUE(host_.calls().empty());
    EXPECT_TRUE(GameLauncher::isLine());
}

TEST_F(DesktopHostTest, VersionIsTheProjectVersion) {
    const std::string version = GameLauncher::getVersionNnmber();
    // regex_match needs the whole text to fit: "1.2.3" does, "1.2" or "1.2.3-beta" does not.
    EXPECT_TRUE(std::regex_match(version, std::regex("[0-9]+\\.[0-9]+\\.[0-9]+"))) << version;
    EXPECT_EQ(version, pomerel::kVersion);
    EXPECT_EQ(host_.calls().back().name, "getVersionNnmber");
}

TEST_F(DesktopHostTest, TheInstalledHostIsCurrentAndNullGoesBackToTheBuiltIn) {
    EXPECT_EQ(&platform::Host::current(), &host_);
    platform::Host::set(nullptr);
    platform::Host& builtIn = platform::Host::current();
    EXPECT_NE(&builtIn, &host_);
    EXPECT_NE(dynamic_cast<DesktopHost*>(&builtIn), nullptr);
    // Puts the fixture's host back, so the test ends with the same current host it began with.
    platform::Host::set(&host_);
}

TEST(HostText, ArgumentsAsText) {
    EXPECT_EQ(platform::hostText(true), "true");
    EXPECT_EQ(platform::hostText(false), "false");
    EXPECT_EQ(platform::hostText(-12), "-12");
    // A whole float loses its fraction, so 158.0 reads "158" and not "158.000000".
    EXPECT_EQ(platform::hostText(158.0f), "158");
    EXPECT_EQ(platform::hostText(0.5f), "0.5");
}

}  // namespace

namespace {

TEST(DesktopHostPrograms, StartsProgramsWithoutAShell) {
    EXPECT_TRUE(platform::DesktopHost::startProgram({"true"}));
    // A program that cannot be found is reported to the caller as false, as is an empty argument
    // list.
    EXPECT_FALSE(platform::DesktopHost::startProgram({"pomerel-no-such-program-anywhere"}));
    EXPECT_FALSE(platform::DesktopHost::startProgram({}));
}

}  // namespace
