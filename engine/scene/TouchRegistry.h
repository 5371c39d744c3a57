// The stage's list of touch listeners. Each node owns its listener entries;
// the registry only watches them (weakly), so a listener ends exactly when
// its node or its removal ends it, whatever order things are torn down in.
#pragma once

#include "engine/input/Touch.h"
#include "engine/scene/Stage.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Node;

struct TouchListenerEntry {
    TouchListenerEntry(TouchListenerId listenerId, Node* listenerOwner, std::weak_ptr<void> alive,
                       TouchHandlers touchHandlers, TouchPriority touchPriority, std::uint64_t registrationOrder)
        : id(listenerId),
          owner(listenerOwner),
          ownerAlive(std::move(alive)),
          handlers(std::move(touchHandlers)),
          priority(touchPriority),
          order(registrationOrder) {}

    // False once the listener was removed or its node destroyed.
    bool usable() const { return !removed && !ownerAlive.expired(); }

    TouchListenerId id;
    Node* owner;
    std::weak_ptr<void> ownerAlive;
    TouchHandlers handlers;
    TouchPriority priority;
    std::uint64_t order;
    bool removed = false;
};

struct Stage::TouchRegistry {
    void add(const std::shared_ptr<TouchListenerEntry>& entry) {
        // Dialogs swap their listeners often; forget the dead ones now and
        // then even when no touch comes to do it.
        if (entries.size() >= pruneAt) {
            live();
            pruneAt = std::max<std::size_t>(kFirstPrune, entries.size() * 2);
        }
        entries.push_back(entry);
    }

    // The listeners still in use, in registration order; forgets the others.
    std::vector<std::shared_ptr<TouchListenerEntry>> live() {
        std::vector<std::shared_ptr<TouchListenerEntry>> result;
        std::vector<std::weak_ptr<TouchListenerEntry>> kept;
        for (auto& weak : entries) {
            auto entry = weak.lock();
            if (!entry || !entry->usable()) continue;
            kept.push_back(weak);
            result.push_back(std::move(entry));
        }
        entries = std::move(kept);
        return result;
    }

    static constexpr std::size_t kFirstPrune = 64;
    std::vector<std::weak_ptr<TouchListenerEntry>> entries;
    std::size_t pruneAt = kFirstPrune;
};

}  // namespace engine
