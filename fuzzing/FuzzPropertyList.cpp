// Fuzzes the property-list reader with arbitrary bytes: it must return a
// value or an error naming the fault, never crash, hang or read out of bounds.
#include "engine/content/PropertyList.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string xml(reinterpret_cast<const char*>(data), size);
    engine::PropertyListError error;
    const std::optional<engine::Value> value = engine::parsePropertyList(xml, "fuzz.plist", &error);
    if (value) {
        // Every reader of every value must be safe too.
        for (const auto& [key, entry] : value->asDictionary()) {
            (void)entry.asInt();
            (void)entry.asReal();
            (void)entry.asString();
            (void)entry.asBool();
            for (const engine::Value& item : entry.asArray()) (void)item.asString();
        }
    }
    return 0;
}
