// The same event without its payload type, for tests that post what the game
// never would (no payload, or one of another type) to see a listener shrug it
// off, and for watching events of several payload types by one list.
#pragma once

#include "engine/events/EventName.h"

namespace testsupport {

template <class Payload>
engine::AnyEventName untyped(const engine::EventName<Payload>& name) {
    return engine::AnyEventName(name.name());
}

}  // namespace testsupport
