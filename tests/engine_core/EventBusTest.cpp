// The event bus: synchronous posting, order, changes during a post, payloads
// and the lifetime of subscriptions.
#include "engine/events/EventBus.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using engine::Event;
using engine::EventBus;
using engine::Subscription;

TEST(EventBus, PostRunsEveryListenerBeforeReturning) {
    EventBus bus;
    std::vector<std::string> heard;
    auto a = bus.subscribe("ENDPREY", [&](const Event& e) { heard.push_back("a:" + e.name()); });
    auto b = bus.subscribe("ENDPREY", [&](const Event& e) { heard.push_back("b:" + e.name()); });
    bus.post("ENDPREY");
    EXPECT_EQ(heard, (std::vector<std::string>{"a:ENDPREY", "b:ENDPREY"}));
}

TEST(EventBus, NamesAreComparedExactly) {
    EventBus bus;
    int calls = 0;
    auto s = bus.subscribe("CLOSESTORY", [&](const Event&) { ++calls; });
    bus.post("closestory");
    bus.post("CLOSESTORY ");
    bus.post("CLOSESTOR");
    EXPECT_EQ(calls, 0);
    bus.post("CLOSESTORY");
    EXPECT_EQ(calls, 1);
}

TEST(EventBus, PostWithNoListenerDoesNothing) {
    EventBus bus;
    bus.post("ENDPREY");
    bus.post("ENDPREY", std::string("payload"));
    EXPECT_EQ(bus.listenerCount("ENDPREY"), 0);
    {
        auto gone = bus.subscribe("ENDPREY", [](const Event&) { FAIL() << "a dropped listener was called"; });
    }
    bus.post("ENDPREY");
}

TEST(EventBus, LowerPriorityFirstThenRegistrationOrder) {
    EventBus bus;
    std::string order;
    auto s1 = bus.subscribe("E", [&](const Event&) { order += "1"; }, 1);
    auto s2 = bus.subscribe("E", [&](const Event&) { order += "2"; }, 5);
    auto s3 = bus.subscribe("E", [&](const Event&) { order += "3"; }, -2);
    auto s4 = bus.subscribe("E", [&](const Event&) { order += "4"; }, 1);
    auto s5 = bus.subscribe("E", [&](const Event&) { order += "5"; }, 5);
    bus.post("E");
    EXPECT_EQ(order, "31425");
}

TEST(EventBus, ListenerRemovedDuringPostIsNotCalled) {
    EventBus bus;
    std::string order;
    Subscription second;
    auto first = bus.subscribe("E", [&](const Event&) {
        order += "1";
        second.reset();
    });
    second = bus.subscribe("E", [&](const Event&) { order += "2"; });
    bus.post("E");
    bus.post("E");
    EXPECT_EQ(order, "11");
    EXPECT_EQ(bus.listenerCount("E"), 1);
}

TEST(EventBus, ListenerMayRemoveItselfWhileRunning) {
    EventBus bus;
    int calls = 0;
    std::optional<Subscription> self;
    // The handler's own captures must survive its reset until it returns.
    std::string text = "still here";
    self = bus.subscribe("E", [&, copy = text](const Event&) {
        self.reset();
        ++calls;
        EXPECT_EQ(copy, "still here");
    });
    bus.post("E");
    bus.post("E");
    EXPECT_EQ(calls, 1);
}

TEST(EventBus, ListenerAddedDuringPostHearsOnlyTheNextPost) {
    EventBus bus;
    int late = 0;
    std::vector<Subscription> added;
    auto adder = bus.subscribe("E", [&](const Event&) {
        added.push_back(bus.subscribe("E", [&](const Event&) { ++late; }));
    });
    bus.post("E");
    EXPECT_EQ(late, 0);
    bus.post("E");
    EXPECT_EQ(late, 1);  // the one added by the first post; the second post's addition waits
}

TEST(EventBus, NestedPostsRunInsideTheHandler) {
    EventBus bus;
    std::string order;
    auto outer = bus.subscribe("CLOSEALBUMNARRATION", [&](const Event&) {
        order += "[";
        bus.post("CLOSEALBUM");
        order += "]";
    });
    auto inner = bus.subscribe("CLOSEALBUM", [&](const Event&) { order += "album"; });
    bus.post("CLOSEALBUMNARRATION");
    EXPECT_EQ(order, "[album]");
}

struct PayloadCase {
    Event::Payload payload;
    bool has;
    std::string text;
    int number;
    bool flag;
};

TEST(EventBus, PayloadsReadAsTheirTypeOrTheDefault) {
    const std::vector<PayloadCase> cases = {
        {{}, false, "", 0, false},
        {std::string("10"), true, "10", 0, false},
        {42, true, "", 42, false},
        {true, true, "", 0, true},
        {false, true, "", 0, false},
    };
    EventBus bus;
    std::optional<Event> last;
    auto s = bus.subscribe("OPENNARRATION", [&](const Event& e) { last = e; });
    for (const auto& c : cases) {
        last.reset();
        bus.post("OPENNARRATION", c.payload);
        ASSERT_TRUE(last.has_value());
        EXPECT_EQ(last->hasPayload(), c.has);
        EXPECT_EQ(last->stringValue(), c.text);
        EXPECT_EQ(last->intValue(), c.number);
        EXPECT_EQ(last->boolValue(), c.flag);
    }
}

TEST(EventBus, SubscriptionMovesKeepOneRegistration) {
    EventBus bus;
    int calls = 0;
    Subscription a = bus.subscribe("E", [&](const Event&) { ++calls; });
    Subscription b = std::move(a);
    EXPECT_FALSE(a.active());
    EXPECT_TRUE(b.active());
    bus.post("E");
    Subscription c;
    c = std::move(b);
    bus.post("E");
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(bus.listenerCount("E"), 1);
    c.reset();
    EXPECT_EQ(bus.listenerCount("E"), 0);
    c.reset();  // twice is harmless
}

TEST(EventBus, AssigningOverASubscriptionEndsTheOldOne) {
    EventBus bus;
    std::string heard;
    Subscription s = bus.subscribe("E", [&](const Event&) { heard += "old"; });
    s = bus.subscribe("E", [&](const Event&) { heard += "new"; });
    bus.post("E");
    EXPECT_EQ(heard, "new");
}

TEST(EventBus, BusDestroyedBeforeItsSubscriptionsIsSafe) {
    Subscription survivor;
    {
        EventBus bus;
        survivor = bus.subscribe("E", [](const Event&) {});
        EXPECT_TRUE(survivor.active());
    }
    EXPECT_FALSE(survivor.active());
    survivor.reset();
}

TEST(EventBus, ListenerCountCountsLiveListenersOfOneName) {
    EventBus bus;
    auto a = bus.subscribe("A", [](const Event&) {});
    auto b = bus.subscribe("A", [](const Event&) {});
    auto c = bus.subscribe("B", [](const Event&) {});
    EXPECT_EQ(bus.listenerCount("A"), 2);
    EXPECT_EQ(bus.listenerCount("B"), 1);
    EXPECT_EQ(bus.listenerCount("C"), 0);
}

}  // namespace
