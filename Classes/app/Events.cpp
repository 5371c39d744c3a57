// The table of every event, made from the same lines as the typed names.
#include "app/Events.h"

#include <algorithm>
#include <array>
#include <type_traits>

namespace {

// Turns a payload type into its table tag at compile time. The assertion depends on P, so it stops
// the build only for a type that none of the branches above it takes.
template <class P>
constexpr Events::Payload payloadOf() {
    if constexpr (std::is_void_v<P>) return Events::Payload::none;
    else if constexpr (std::is_same_v<P, std::string>) return Events::Payload::text;
    else if constexpr (std::is_same_v<P, int>) return Events::Payload::number;
    else if constexpr (std::is_same_v<P, bool>) return Events::Payload::flag;
    else {
        static_assert(std::is_same_v<P, std::optional<std::string>>, "an event's payload is none, text, number, flag or text or none");
        return Events::Payload::textOrNone;
    }
}

#define POMEREL_EVENT_ENTRY(handle, name, Payload, about) Events::Entry{name, payloadOf<Payload>(), about},
// The element type and count are deduced from the expanded rows, so a new event needs no change
// here.
constexpr std::array kTable{POMEREL_EVENTS(POMEREL_EVENT_ENTRY)};
#undef POMEREL_EVENT_ENTRY

}  // namespace

std::span<const Events::Entry> Events::table() { return kTable; }

// Compares the text, not the pointers. The result points into the constant table and stays valid.
const Events::Entry* Events::find(std::string_view name) {
    const auto found = std::find_if(kTable.begin(), kTable.end(), [name](const Entry& e) { return e.name == name; });
    return found == kTable.end() ? nullptr : &*found;
}
