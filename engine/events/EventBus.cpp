// Listeners are kept per name, sorted by priority then registration order.
// A post walks a snapshot, so listeners added meanwhile wait for the next
// post, and checks each entry's flag, so listeners removed meanwhile are not
// called. Subscriptions reach the bus weakly: a bus that goes first leaves
// them harmlessly inactive.
#include "engine/events/EventBus.h"

#include "engine/core/FrameScope.h"

#include <algorithm>
#include <map>

namespace engine {

struct EventListenerTable {
    std::map<std::string, std::vector<std::shared_ptr<EventListenerEntry>>> listeners;
    std::uint64_t nextOrder = 0;

    void remove(const EventListenerEntry& entry);
};

struct EventBus::Impl : EventListenerTable {};

struct EventListenerEntry {
    std::string name;
    EventBus::Handler handler;
    int priority = 1;
    std::uint64_t order = 0;
    bool active = true;
    std::weak_ptr<EventListenerTable> bus;
};

void EventListenerTable::remove(const EventListenerEntry& entry) {
    auto found = listeners.find(entry.name);
    if (found == listeners.end()) return;
    auto& list = found->second;
    std::erase_if(list, [&entry](const std::shared_ptr<EventListenerEntry>& e) { return e.get() == &entry; });
    if (list.empty()) listeners.erase(found);
}

// ---- Event ----

std::string Event::stringValue() const {
    const std::string* s = std::get_if<std::string>(&payload_);
    return s ? *s : std::string();
}

int Event::intValue() const {
    const int* i = std::get_if<int>(&payload_);
    return i ? *i : 0;
}

bool Event::boolValue() const {
    const bool* b = std::get_if<bool>(&payload_);
    return b ? *b : false;
}

// ---- Subscription ----

Subscription::Subscription(Subscription&& other) noexcept : entry_(std::move(other.entry_)) {}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        reset();
        entry_ = std::move(other.entry_);
    }
    return *this;
}

Subscription::~Subscription() { reset(); }

void Subscription::reset() {
    if (!entry_) return;
    // The handler itself stays alive until a post running it lets go of its
    // snapshot; only the flag and the bus's list change here.
    std::shared_ptr<EventListenerEntry> entry = std::move(entry_);
    entry->active = false;
    if (auto bus = entry->bus.lock()) bus->remove(*entry);
}

bool Subscription::active() const { return entry_ && entry_->active && !entry_->bus.expired(); }

// ---- EventBus ----

EventBus::EventBus() : impl_(std::make_shared<Impl>()) {}

EventBus::~EventBus() {
    for (auto& [name, list] : impl_->listeners) {
        for (auto& entry : list) entry->active = false;
    }
}

Subscription EventBus::subscribeNamed(const std::string& name, Handler handler, int priority) {
    auto entry = std::make_shared<EventListenerEntry>();
    entry->name = name;
    entry->handler = std::move(handler);
    entry->priority = priority;
    entry->order = impl_->nextOrder++;
    entry->bus = impl_;
    auto& list = impl_->listeners[name];
    // After every entry of lower or equal priority: registration order holds
    // within a priority.
    auto at = std::upper_bound(list.begin(), list.end(), priority,
                               [](int p, const std::shared_ptr<EventListenerEntry>& e) { return p < e->priority; });
    list.insert(at, entry);
    return Subscription(entry);
}

void EventBus::postNamed(const std::string& name, Event::Payload payload) {
    auto found = impl_->listeners.find(name);
    if (found == impl_->listeners.end()) return;
    const std::vector<std::shared_ptr<EventListenerEntry>> snapshot = found->second;
    // Handlers may remove nodes (their own included); those wait until the
    // post is over.
    FrameScope scope;
    const Event event(name, std::move(payload));
    // Keeps the bus's state alive should a handler destroy the bus itself.
    std::shared_ptr<Impl> keep = impl_;
    for (const auto& entry : snapshot) {
        if (!entry->active || !entry->handler) continue;
        entry->handler(event);
    }
}

int EventBus::listenerCountNamed(const std::string& name) const {
    auto found = impl_->listeners.find(name);
    if (found == impl_->listeners.end()) return 0;
    return static_cast<int>(std::count_if(found->second.begin(), found->second.end(),
                                          [](const auto& e) { return e->active; }));
}

}  // namespace engine
