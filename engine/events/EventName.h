// The name of a custom event together with the type of its payload, so that
// a poster cannot send, and a typed listener cannot read, a payload of
// another type. The payload type is one of
//   void                      no payload
//   std::string, int, bool    that payload, always
//   std::optional<T>          that payload, or none (some posters send none)
//   Event::Payload            any payload (tools that watch events by name)
// The constructor is explicit, so a bare string is no event name: an
// application names its events once, in a table of its own, and posts and
// listens through those names.
//
//   inline constexpr engine::EventName<int> kOpenPage{"OPENPAGE"};
//   events.post(kOpenPage, 3);
//   node.listen(kOpenPage, [](int page) { ... });
#pragma once

#include "engine/events/Event.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace engine {

template <class Payload>
class EventName {
public:
    explicit constexpr EventName(std::string_view name) : name_(name) {}
    constexpr std::string_view name() const { return name_; }

private:
    std::string_view name_;
};

// Any payload: for watching events by a name known only at run time.
using AnyEventName = EventName<Event::Payload>;

namespace event_detail {

template <class T>
struct Optional : std::false_type {};
template <class T>
struct Optional<std::optional<T>> : std::true_type {
    using Value = T;
};

// The value a poster hands over with an event of payload type P.
template <class P>
struct PostedValue {
    using Type = P;
};
template <class T>
struct PostedValue<std::optional<T>> {
    using Type = T;
};

template <class T>
T payloadValue(const Event& event) {
    if constexpr (std::is_same_v<T, std::string>) {
        return event.stringValue();
    } else if constexpr (std::is_same_v<T, int>) {
        return event.intValue();
    } else {
        static_assert(std::is_same_v<T, bool>, "an event payload is a string, an int or a bool");
        return event.boolValue();
    }
}

// What a typed listener of payload type P is handed.
template <class P>
auto listenedValue(const Event& event) {
    if constexpr (std::is_same_v<P, Event::Payload>) {
        return event.payload();
    } else if constexpr (Optional<P>::value) {
        using T = typename Optional<P>::Value;
        return event.hasPayload() ? std::optional<T>(payloadValue<T>(event)) : std::optional<T>();
    } else {
        return payloadValue<P>(event);
    }
}

}  // namespace event_detail

// True for payload types an event may be posted with no payload.
template <class P>
inline constexpr bool kEventMayBeBare =
    std::is_void_v<P> || event_detail::Optional<P>::value || std::is_same_v<P, Event::Payload>;

// The value type a poster hands over with an event of payload type P.
template <class P>
using EventValue = typename event_detail::PostedValue<P>::Type;

// Turns a listener into one that takes the whole event. A listener may take
// the event itself, the payload (its type P, or for std::optional<T> the
// optional), or, for an event without payload, nothing.
template <class P, class F>
std::function<void(const Event&)> eventHandler(F handler) {
    if constexpr (std::is_invocable_v<F&, const Event&>) {
        return handler;
    } else if constexpr (std::is_void_v<P>) {
        static_assert(std::is_invocable_v<F&>, "a listener of an event without payload takes nothing or the event");
        return [handler = std::move(handler)](const Event&) mutable { handler(); };
    } else {
        static_assert(std::is_invocable_v<F&, decltype(event_detail::listenedValue<P>(std::declval<const Event&>()))>,
                      "a listener takes the event or its payload type");
        return [handler = std::move(handler)](const Event& event) mutable {
            handler(event_detail::listenedValue<P>(event));
        };
    }
}

}  // namespace engine
