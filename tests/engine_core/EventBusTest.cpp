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
using engine::EventName;
using engine::Subscription;

// A name for the tests of the bus itself, which take any payload.
engine::AnyEventName named(std::string_view name) { return engine::AnyEventName(name); }

// Both handlers append to the local vector, and the check comes straight after the post, so a bus
// that queued events for later would leave it empty here.
TEST(EventBus, PostRunsEveryListenerBeforeReturning) {
    EventBus bus;
    std::vector<std::string> heard;
    // The returned subscription has to be kept in a variable. Its destructor ends the
    // registration, so a discarded result would leave nobody listening by the time of the post.
    auto a = bus.subscribe(named("ENDPREY"), [&](const Event& e) { heard.push_back("a:" + e.name()); });
    auto b = bus.subscribe(named("ENDPREY"), [&](const Event& e) { heard.push_back("b:" + e.name()); });
    bus.post(named("ENDPREY"));
    EXPECT_EQ(heard, (std::vector<std::string>{"a:ENDPREY", "b:ENDPREY"}));
}

// The three near misses differ in case, by a trailing space and by a missing last letter, so
// folding case, trimming or matching a prefix would each raise the count above 0.
TEST(EventBus, NamesAreComparedExactly) {
    EventBus bus;
    int calls = 0;
    auto s = bus.subscribe(named("CLOSESTORY"), [&](const Event&) { ++calls; });
    bus.post(named("closestory"));
    bus.post(named("CLOSESTORY "));
    bus.post(named("CLOSESTOR"));
    EXPECT_EQ(calls, 0);
    bus.post(named("CLOSESTORY"));
    EXPECT_EQ(calls, 1);
}

TEST(EventBus, PostWithNoListenerDoesNothing) {
    EventBus bus;
    bus.post(named("ENDPREY"));
    bus.post(named("ENDPREY"), std::string("payload"));
    EXPECT_EQ(bus.listenerCount(named("ENDPREY")), 0);
    {
        // The handle dies at the closing brace, which unsubscribes the handler. The post after the
        // block would reach FAIL if the destructor left the registration in place.
        auto gone = bus.subscribe(named("ENDPREY"), [](const Event&) { FAIL() << "a dropped listener was called"; });
    }
    bus.post(named("ENDPREY"));
}

// Registered with priorities 1, 5, -2, 1, 5, the handlers sort to -2 (3), then 1 (1 before 4),
// then 5 (2 before 5), which gives "31425". Ties must keep registration order, so an unstable sort
// would not do.
TEST(EventBus, LowerPriorityFirstThenRegistrationOrder) {
    EventBus bus;
    std::string order;
    auto s1 = bus.subscribe(named("E"), [&](const Event&) { order += "1"; }, 1);
    auto s2 = bus.subscribe(named("E"), [&](const Event&) { order += "2"; }, 5);
    auto s3 = bus.subscribe(named("E"), [&](const Event&) { order += "3"; }, -2);
    auto s4 = bus.subscribe(named("E"), [&](const Event&) { order += "4"; }, 1);
    auto s5 = bus.subscribe(named("E"), [&](const Event&) { order += "5"; }, 5);
    bus.post(named("E"));
    EXPECT_EQ(order, "31425");
}

TEST(EventBus, ListenerRemovedDuringPostIsNotCalled) {
    EventBus bus;
    std::string order;
    // Declared before the first handler because that handler captures it by reference. It stays
    // empty until the second subscribe fills it, which must happen before the first post.
    Subscription second;
    auto first = bus.subscribe(named("E"), [&](const Event&) {
        order += "1";
        second.reset();
    });
    second = bus.subscribe(named("E"), [&](const Event&) { order += "2"; });
    bus.post(named("E"));
    bus.post(named("E"));
    // Each of the two posts adds one "1". A "2" would mean the bus still ran a handler whose
    // subscription had ended earlier in the same post.
    EXPECT_EQ(order, "11");
    EXPECT_EQ(bus.listenerCount(named("E")), 1);
}

TEST(EventBus, ListenerMayRemoveItselfWhileRunning) {
    EventBus bus;
    int calls = 0;
    // The optional lets the handler refer to its own handle before subscribe has returned one.
    // Resetting the optional destroys the Subscription inside it, so this also covers removal
    // through the destructor.
    std::optional<Subscription> self;
    // The handler's own captures must survive its reset until it returns.
    std::string text = "still here";
    // The init-capture puts the string inside the closure itself. Reading it after the reset only
    // works if the bus keeps the running callable alive until the call returns, even though its
    // registration is already gone.
    self = bus.subscribe(named("E"), [&, copy = text](const Event&) {
        self.reset();
        ++calls;
        EXPECT_EQ(copy, "still here");
    });
    bus.post(named("E"));
    bus.post(named("E"));
    EXPECT_EQ(calls, 1);
}

TEST(EventBus, ListenerAddedDuringPostHearsOnlyTheNextPost) {
    EventBus bus;
    int late = 0;
    // Holds the handles made inside the handler. Without it each new subscription would end as
    // soon as it was created, and the count would stay 0 for the wrong reason.
    std::vector<Subscription> added;
    auto adder = bus.subscribe(named("E"), [&](const Event&) {
        // Subscribing here changes the listener list while the bus is going through it, so the bus
        // must cope with the list growing and still leave the newcomer out of the current post.
        added.push_back(bus.subscribe(named("E"), [&](const Event&) { ++late; }));
    });
    bus.post(named("E"));
    EXPECT_EQ(late, 0);
    bus.post(named("E"));
    EXPECT_EQ(late, 1);  // the one added by the first post; the second post's addition waits
}

// The inner post has to finish before the outer handler goes on, giving "[album]". If nested
// events were queued until the outer post ended, the result would be "[]album".
TEST(EventBus, NestedPostsRunInsideTheHandler) {
    EventBus bus;
    std::string order;
    auto outer = bus.subscribe(named("CLOSEALBUMNARRATION"), [&](const Event&) {
        order += "[";
        bus.post(named("CLOSEALBUM"));
        order += "]";
    });
    auto inner = bus.subscribe(named("CLOSEALBUM"), [&](const Event&) { order += "album"; });
    bus.post(named("CLOSEALBUMNARRATION"));
    EXPECT_EQ(order, "[album]");
}

// One payload and what each accessor must return for it. A reader of the wrong type gets the empty
// value, so only the has flag tells a posted false from no payload at all.
struct PayloadCase {
    Event::Payload payload;
    bool has;
    std::string text;
    int number;
    bool flag;
};

TEST(EventBus, PayloadsReadAsTheirTypeOrTheDefault) {
    // The accessors do not convert: the text "10" reads as number 0, the number 42 reads as flag
    // false, and true reads as number 0.
    const std::vector<PayloadCase> cases = {
        {{}, false, "", 0, false},
        {std::string("10"), true, "10", 0, false},
        {42, true, "", 42, false},
        {true, true, "", 0, true},
        {false, true, "", 0, false},
    };
    EventBus bus;
    std::optional<Event> last;
    auto s = bus.subscribe(named("OPENNARRATION"), [&](const Event& e) { last = e; });
    for (const auto& c : cases) {
        // Cleared before each post so that a handler that was not called fails the ASSERT instead
        // of passing on the event of the previous case.
        last.reset();
        bus.post(named("OPENNARRATION"), c.payload);
        ASSERT_TRUE(last.has_value());
        EXPECT_EQ(last->hasPayload(), c.has);
        EXPECT_EQ(last->stringValue(), c.text);
        EXPECT_EQ(last->intValue(), c.number);
        EXPECT_EQ(last->boolValue(), c.flag);
    }
}

// A registration belongs to one handle at a time. Moving hands it over and leaves the source
// inactive, so destroying the source later must not unsubscribe; after two moves both posts are
// still heard once each.
TEST(EventBus, SubscriptionMovesKeepOneRegistration) {
    EventBus bus;
    int calls = 0;
    Subscription a = bus.subscribe(named("E"), [&](const Event&) { ++calls; });
    Subscription b = std::move(a);
    EXPECT_FALSE(a.active());
    EXPECT_TRUE(b.active());
    bus.post(named("E"));
    Subscription c;
    // Move assignment into an empty handle, where the move above was a construction; both must
    // leave exactly one registration.
    c = std::move(b);
    bus.post(named("E"));
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(bus.listenerCount(named("E")), 1);
    c.reset();
    EXPECT_EQ(bus.listenerCount(named("E")), 0);
    c.reset();  // twice is harmless
}

TEST(EventBus, AssigningOverASubscriptionEndsTheOldOne) {
    EventBus bus;
    std::string heard;
    Subscription s = bus.subscribe(named("E"), [&](const Event&) { heard += "old"; });
    // The right side runs first, so for a moment both handlers are registered. The assignment then
    // ends the registration the handle held before, and only "new" hears the post.
    s = bus.subscribe(named("E"), [&](const Event&) { heard += "new"; });
    bus.post(named("E"));
    EXPECT_EQ(heard, "new");
}

// The handle outlives its bus here, so it must be able to tell that the bus is gone: active turns
// false, and neither reset nor the destructor may reach into the destroyed bus.
TEST(EventBus, BusDestroyedBeforeItsSubscriptionsIsSafe) {
    Subscription survivor;
    {
        EventBus bus;
        survivor = bus.subscribe(named("E"), [](const Event&) {});
        EXPECT_TRUE(survivor.active());
    }
    EXPECT_FALSE(survivor.active());
    survivor.reset();
}

TEST(EventBus, ListenerCountCountsLiveListenersOfOneName) {
    EventBus bus;
    auto a = bus.subscribe(named("A"), [](const Event&) {});
    auto b = bus.subscribe(named("A"), [](const Event&) {});
    auto c = bus.subscribe(named("B"), [](const Event&) {});
    EXPECT_EQ(bus.listenerCount(named("A")), 2);
    EXPECT_EQ(bus.listenerCount(named("B")), 1);
    EXPECT_EQ(bus.listenerCount(named("C")), 0);
}

// ---- typed names ----

// What a caller may write with a name: a bare string is no name, a payload
// must be of the name's type, and only names whose payload may be left out
// post without one.
template <class Name, class... Value>
concept Postable = requires(EventBus& bus, const Name& name, Value... value) { bus.post(name, value...); };

// Neither a literal nor a std::string converts to an event name by itself, so a caller has to
// write the name's type out, as named does above.
static_assert(!Postable<const char*>);
static_assert(!Postable<std::string>);
static_assert(Postable<EventName<void>>);
static_assert(!Postable<EventName<void>, int>);
static_assert(Postable<EventName<int>, int>);
static_assert(!Postable<EventName<int>>);
static_assert(!Postable<EventName<int>, std::string>);
// The value only has to convert to the payload type: a literal becomes a std::string here, while
// the string for an int name above and the one for a bool name below are refused.
static_assert(Postable<EventName<std::string>, const char*>);
static_assert(!Postable<EventName<std::string>>);
static_assert(!Postable<EventName<bool>, std::string>);
// An optional payload is the one kind that may be left out or given; a value of another type is
// still refused.
static_assert(Postable<EventName<std::optional<std::string>>>);
static_assert(Postable<EventName<std::optional<std::string>>, std::string>);
static_assert(!Postable<EventName<std::optional<std::string>>, int>);

constexpr EventName<void> kEnded{"ENDED"};
constexpr EventName<int> kOpenPage{"OPENPAGE"};
constexpr EventName<bool> kShown{"SHOWN"};
constexpr EventName<std::string> kPlay{"PLAY"};
constexpr EventName<std::optional<std::string>> kOpenBook{"OPENBOOK"};

TEST(EventBus, TypedNamesCarryTheirPayloadToTypedListeners) {
    EventBus bus;
    std::vector<std::string> heard;
    auto ended = bus.subscribe(kEnded, [&] { heard.push_back("ended"); });
    auto page = bus.subscribe(kOpenPage, [&](int number) { heard.push_back("page " + std::to_string(number)); });
    auto shown = bus.subscribe(kShown, [&](bool on) { heard.push_back(on ? "shown" : "hidden"); });
    auto play = bus.subscribe(kPlay, [&](const std::string& name) { heard.push_back("play " + name); });
    // The listener receives the optional itself, so it can tell a post without a value, heard as
    // "(none)", from one that carries "4".
    auto book = bus.subscribe(kOpenBook, [&](const std::optional<std::string>& from) {
        heard.push_back("book " + from.value_or("(none)"));
    });
    bus.post(kEnded);
    bus.post(kOpenPage, 3);
    bus.post(kShown, true);
    bus.post(kShown, false);
    bus.post(kPlay, "Opening");
    bus.post(kOpenBook);
    bus.post(kOpenBook, std::string("4"));
    EXPECT_EQ(heard, (std::vector<std::string>{"ended", "page 3", "shown", "hidden", "play Opening", "book (none)",
                                               "book 4"}));
}

TEST(EventBus, ATypedPostIsTheSameEventForListenersOfTheWholeEvent) {
    EventBus bus;
    std::optional<Event> last;
    // Subscribes by the bare text, while the post uses the typed constant. Both end up at one
    // registration because the bus matches by the name's text, which is also why the typed name
    // counts this listener.
    auto watcher = bus.subscribe(named("SHOWN"), [&](const Event& e) { last = e; });
    bus.post(kShown, true);
    ASSERT_TRUE(last.has_value());
    EXPECT_EQ(last->name(), "SHOWN");
    // The payload must arrive as a bool, not widened to a number, or boolValue in listeners of the
    // whole event would give its default.
    EXPECT_TRUE(std::holds_alternative<bool>(last->payload()));
    EXPECT_EQ(bus.listenerCount(kShown), 1);
}

}  // namespace
