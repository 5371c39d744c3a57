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

#include <chrono>
#include <future>
#include <memory>
#include <regex>

namespace {

using platform::HostCall;

// Each test gets a host whose process starter is replaced by a lambda, so an address that would
// open a browser ends up in spawned_ instead. The host's callbacks just count, which lets a test
// check what was recorded, started, shared and failed separately.
class DesktopHostTest : public shelltest::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        desktop_.setEcho(false);
        // Stands in for starting a program: it keeps the argument list and the late-failure
        // callback, and answers with starts_. Because it captures this, a test can flip starts_
        // between two calls and the next start sees the new value.
        desktop_.setSpawner([this](const std::vector<std::string>& argv, desktop::DesktopHost::Callback failedLater) {
            spawned_.push_back(argv);
            failLater_ = std::move(failedLater);
            return starts_;
        });
        desktop_.setShareFinished([this] { ++sharesFinished_; });
        desktop_.setCannotOpen([this] { ++cannotOpen_; });
        // From here on the static GameLauncher and LocalNotification calls land in desktop_, with
        // its callbacks already in place.
        platform::Host::set(&desktop_);
    }

    desktop::DesktopHost desktop_;
    // One argument list per start, in order. clearCalls() empties the host's record but not this,
    // so tests that count starts clear it themselves.
    std::vector<std::vector<std::string>> spawned_;
    bool starts_ = true;
    // Replaced at each start, so it belongs to the latest one. A test calls it to play an opener
    // that started and then failed.
    desktop::DesktopHost::Callback failLater_;
    int sharesFinished_ = 0;
    int cannotOpen_ = 0;
};

// Parses the dump back instead of comparing its text, so the test depends on the order and content
// of the calls and not on the layout of the JSON. Just the empty record is pinned to the byte.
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
    // A call without arguments still carries an args array, so a reader of the dump need not check
    // for the key.
    EXPECT_TRUE(dump->at(0)["args"].asArray().empty());
    EXPECT_EQ(dump->at(1)["call"].asString(), "twitter");
    EXPECT_EQ(dump->at(1)["args"].at(0).asString(), "進化したよ");
    // The flag and the number were passed as a bool and an int but come back as JSON strings,
    // "true" and "4".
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
        // Cleared per address so that the count of one below belongs to this address. spawned_ is
        // left alone, since it has to stay empty through the whole loop.
        desktop_.clearCalls();
        desktop_.launchUrl(url);
        EXPECT_TRUE(spawned_.empty()) << "started something for \"" << url << "\"";
        ASSERT_EQ(desktop_.calls().size(), 1u) << url;
        EXPECT_EQ(desktop_.calls()[0].name, "launchUrl");
        // Refusing an address does not hide it: the record holds it unchanged, even when it is
        // empty.
        EXPECT_EQ(desktop_.calls()[0].args, (std::vector<std::string>{url}));
    }
}

TEST_F(DesktopHostTest, OpensWebAddressesAsOneArgument) {
    // The scheme is matched without regard to case, and shell characters or non-ASCII letters in
    // an address are no reason to refuse it.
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
    // Echo is left at its default here, unlike in the other tests, because the stderr line is what
    // is being checked.
    desktop::RecordingHost host;
    host.launchUrl("https://example.com/kept");
    // Turning recording off also drops what was kept before: the launchUrl call above is gone when
    // calls() is checked below.
    host.setRecording(false);
    testing::internal::CaptureStderr();
    for (int i = 0; i < 1000; ++i) host.cancelLocalNotification(1);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(host.calls().empty());
    // The output holds a thousand such lines, so a failure prints just the first 200 characters.
    EXPECT_NE(said.find("host: cancelLocalNotification \"1\""), std::string::npos) << said.substr(0, 200);
}

TEST_F(DesktopHostTest, RecordsEveryCallWithItsArgumentsAsText) {
    GameLauncher::twitter("進化したよ！", true, 3);
    GameLauncher::line("line text");
    // The two shares above each opened a page. Clearing them lets the last check show that none of
    // the calls from here on starts anything.
    spawned_.clear();
    GameLauncher::adInit();
    LocalNotification::show("もどってきて", 172800, 3);
    LocalNotification::cancel(2);
    // A null address is recorded as an empty string, and as such it is refused like any other
    // address that is not a web one.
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
    // Must be an ASSERT: the loop indexes calls by the size of expected and would read past the
    // end of a shorter record.
    ASSERT_EQ(calls.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(calls[i].name, expected[i].name) << i;
        EXPECT_EQ(calls[i].args, expected[i].args) << i;
    }
    EXPECT_TRUE(spawned_.empty());
}

TEST_F(DesktopHostTest, SharesOpenTheirWebSharePagesAndThenCountAsFinished) {
    // The space, the "#" and the final line break each test the encoding: they must arrive as %20,
    // %23 and %0A. A bare "#" would cut the text off as a fragment.
    GameLauncher::twitter("ポメが進化したよ！ #ポメレル\n", true, 3);
    // An unencoded "&" would end the text parameter, and " more" would be lost from the message;
    // it has to become %26.
    GameLauncher::line("いっしょに遊ぼう & more");
    ASSERT_EQ(spawned_.size(), 2u);
    EXPECT_EQ(spawned_[0], (std::vector<std::string>{
                               "xdg-open", "https://twitter.com/intent/tweet?text=%E3%83%9D%E3%83%A1%E3%81%8C%E9%80%B2"
                                           "%E5%8C%96%E3%81%97%E3%81%9F%E3%82%88%EF%BC%81%20%23%E3%83%9D%E3%83%A1"
                                           "%E3%83%AC%E3%83%AB%0A"}));
    EXPECT_EQ(spawned_[1], (std::vector<std::string>{"xdg-open", "https://line.me/R/share?text=%E3%81%84%E3%81%A3%E3"
                                                                 "%81%97%E3%82%87%E3%81%AB%E9%81%8A%E3%81%BC%E3%81"
                                                                 "%86%20%26%20more"}));
    EXPECT_EQ(sharesFinished_, 2) << "each opened share page counts as a finished share";
    EXPECT_EQ(cannotOpen_, 0);
    // The record keeps the calls as the game made them.
    ASSERT_EQ(desktop_.calls().size(), 2u);
    // Together with the count of two, this shows that opening the share page is not itself
    // recorded as a launchUrl call, and that the text is kept unencoded.
    EXPECT_EQ(desktop_.calls()[0].args, (std::vector<std::string>{"ポメが進化したよ！ #ポメレル\n", "true", "3"}));
}

TEST_F(DesktopHostTest, ABrowserThatCannotBeStartedIsToldAndNoShareCounts) {
    starts_ = false;
    GameLauncher::twitter("text", true, 1);
    GameLauncher::launchUrl("https://example.com/store");
    EXPECT_EQ(sharesFinished_, 0) << "a share page that never opened is no share";
    // One for the share page and one for the plain address: both go through the same report.
    EXPECT_EQ(cannotOpen_, 2);

    // An opener that starts but then finds no browser says so later.
    starts_ = true;
    GameLauncher::launchUrl("https://example.com/store");
    ASSERT_TRUE(failLater_);
    // Plays the opener failing after it was started. It reaches the same cannot-open callback as a
    // failed start, taking the count from 2 to 3.
    failLater_();
    EXPECT_EQ(cannotOpen_, 3);
    // A refused address starts nothing and is no failure of the browser.
    GameLauncher::launchUrl("file:///etc/passwd");
    EXPECT_EQ(cannotOpen_, 3);
}

TEST(DesktopHostText, PercentEncodingKeepsOnlyTheUnreservedCharacters) {
    EXPECT_EQ(desktop::DesktopHost::percentEncoded("Az09-._~"), "Az09-._~");
    EXPECT_EQ(desktop::DesktopHost::percentEncoded("a b&c=d?e#f/g\n"), "a%20b%26c%3Dd%3Fe%23f%2Fg%0A");
    // Encoding works on UTF-8 bytes, not characters: this one letter is the three bytes E3 83 9D
    // and gives three escapes.
    EXPECT_EQ(desktop::DesktopHost::percentEncoded("ポ"), "%E3%83%9D");
    // The length is given because the string holds a zero byte, which would otherwise end it after
    // one. The pair checks that a byte above 127 gives two hex digits and that a zero byte does
    // not stop the encoding.
    EXPECT_EQ(desktop::DesktopHost::percentEncoded(std::string("\xff\x00", 2)), "%FF%00");
}

TEST_F(DesktopHostTest, FacebookReachesNobodyAndLineIsOffered) {
    GameLauncher::facebook("text", false, 4);
    // The Facebook call stops before the host, so not even the record sees it.
    EXPECT_TRUE(desktop_.calls().empty());
    EXPECT_TRUE(GameLauncher::isLine());
}

TEST_F(DesktopHostTest, VersionIsTheProjectVersion) {
    const std::string version = GameLauncher::getVersionNnmber();
    EXPECT_TRUE(std::regex_match(version, std::regex("[0-9]+\\.[0-9]+\\.[0-9]+"))) << version;
    EXPECT_EQ(version, pomerel::kVersion);
    // Asking for the version is a host call too and is recorded under the method's own spelling,
    // so correcting the spelling in one place would break this.
    EXPECT_EQ(desktop_.calls().back().name, "getVersionNnmber");
}

TEST_F(DesktopHostTest, TheInstalledHostIsCurrentAndNullGoesBackToTheBuiltIn) {
    EXPECT_EQ(&platform::Host::current(), &desktop_);
    // Null does not leave the game without a host: current() returns a reference and then gives
    // the built-in one.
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
    // Calls made while the null host was current are dropped, not held back for the next host that
    // is installed.
    EXPECT_TRUE(desktop_.calls().empty());
    EXPECT_TRUE(spawned_.empty());
}

TEST(HostText, ArgumentsAsText) {
    EXPECT_EQ(platform::hostText(true), "true");
    EXPECT_EQ(platform::hostText(false), "false");
    EXPECT_EQ(platform::hostText(-12), "-12");
    // A whole float is written without a decimal point, so 158.0f gives "158" and not
    // "158.000000".
    EXPECT_EQ(platform::hostText(158.0f), "158");
    EXPECT_EQ(platform::hostText(0.5f), "0.5");
}

}  // namespace

namespace {

TEST(DesktopHostPrograms, StartsProgramsWithoutAShell) {
    EXPECT_TRUE(desktop::DesktopHost::startProgram({"true"}, {}));
    // A program that cannot be found is known by the time startProgram returns, so it is a false
    // result and not a late failure. An empty argument list is false as well.
    EXPECT_FALSE(desktop::DesktopHost::startProgram({"pomerel-no-such-program-anywhere"}, {}));
    EXPECT_FALSE(desktop::DesktopHost::startProgram({}, {}));
}

TEST(DesktopHostPrograms, AProgramThatEndsInAFailureIsReported) {
    // xdg-open ends with a failure when it finds no browser.
    auto failed = std::make_shared<std::promise<void>>();
    // The promise is move-only, so the callback holds it through a shared pointer, which keeps the
    // lambda copyable and the promise alive for as long as the callback exists.
    std::future<void> reported = failed->get_future();
    // "false" is a real program that starts and then exits with a failure status, so the start
    // itself succeeds and the failure comes through the callback.
    EXPECT_TRUE(desktop::DesktopHost::startProgram({"false"}, [failed] { failed->set_value(); }));
    // Thirty seconds is just the upper limit for a slow machine; the wait ends as soon as the
    // callback sets the promise.
    EXPECT_EQ(reported.wait_for(std::chrono::seconds(30)), std::future_status::ready);

}

}  // namespace
