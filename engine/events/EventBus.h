// Named custom events with an optional string, int or bool payload. Posting
// is synchronous: every listener of the name runs before post returns, in
// priority order and, within a priority, in registration order. A listener
// removed during a post is not called afterwards; one added during a post is
// first called by the next post.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class Event {
public:
    using Payload = std::variant<std::monostate, std::string, int, bool>;

    Event(std::string name, Payload payload) : name_(std::move(name)), payload_(std::move(payload)) {}
    const std::string& name() const { return name_; }
    bool hasPayload() const { return !std::holds_alternative<std::monostate>(payload_); }
    const Payload& payload() const { return payload_; }
    // Accessors read the payload as its type's default when it holds another.
    std::string stringValue() const;
    int intValue() const;
    bool boolValue() const;

private:
    std::string name_;
    Payload payload_;
};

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

    [[nodiscard]] Subscription subscribe(const std::string& name, Handler handler, int priority = 1);
    void post(const std::string& name, Event::Payload payload = {});
    int listenerCount(const std::string& name) const;

private:
    struct Impl;
    std::shared_ptr<Impl> impl_;
};

}  // namespace engine
