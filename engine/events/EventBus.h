// Named custom events with an optional string, int or bool payload. Posting
// is synchronous: every listener of the name runs before post returns, in
// priority order and, within a priority, in registration order. A listener
// removed during a post is not called afterwards; one added during a post is
// first called by the next post. Events are posted and heard only through
// their typed names (EventName.h), never by a bare string.
#pragma once

#include "engine/events/Event.h"
#include "engine/events/EventName.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class EventBus;

// Keeps a listener registered for as long as it lives.
class Subscription {
public:
    Subscription() = default;
    Subscription(Subscription&&) noexcept;
    Subscription& operator=(Subscription&&) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription();
    void reset();
    bool active() const;

private:
    friend class EventBus;
    explicit Subscription(std::shared_ptr<struct EventListenerEntry> entry) : entry_(std::move(entry)) {}
    std::shared_ptr<struct EventListenerEntry> entry_;
};

class EventBus {
public:
    using Handler = std::function<void(const Event&)>;

    EventBus();
    ~EventBus();
    EventBus(const EventBus&) = delete;
    EventBus& operator=(const EventBus&) = delete;

    // The listener may take the event, its payload or (without payload)
    // nothing; see eventHandler.
    template <class P, class F>
    [[nodiscard]] Subscription subscribe(const EventName<P>& name, F handler, int priority = 1) {
        return subscribeNamed(std::string(name.name()), eventHandler<P>(std::move(handler)), priority);
    }
    // An event without payload (or one whose payload some posters leave out).
    template <class P>
        requires kEventMayBeBare<P>
    void post(const EventName<P>& name) {
        postNamed(std::string(name.name()), {});
    }
    template <class P>
        requires(!std::is_void_v<P>)
    void post(const EventName<P>& name, std::type_identity_t<EventValue<P>> value) {
        if constexpr (std::is_same_v<P, Event::Payload>) {
            postNamed(std::string(name.name()), std::move(value));
        } else {
            postNamed(std::string(name.name()), Event::Payload(std::in_place_type<EventValue<P>>, std::move(value)));
        }
    }
    template <class P>
    int listenerCount(const EventName<P>& name) const {
        return listenerCountNamed(std::string(name.name()));
    }

private:
    Subscription subscribeNamed(const std::string& name, Handler handler, int priority);
    void postNamed(const std::string& name, Event::Payload payload);
    int listenerCountNamed(const std::string& name) const;

    struct Impl;
    std::shared_ptr<Impl> impl_;
};

}  // namespace engine
