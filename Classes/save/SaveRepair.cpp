// A value of another type is first read as what it means (the store's typed
// readers: 1 and "true" are true, "9" is 9), then held against the range.
#include "save/SaveRepair.h"

#include "save/SaveKeys.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/StoredValueReading.h"

#include <string>

namespace {

engine::StoredValue readAs(SaveKeys::Type type, const engine::StoredValue& value) {
    switch (type) {
        case SaveKeys::Type::boolean:
            return engine::readAsBool(value);
        case SaveKeys::Type::integer:
        case SaveKeys::Type::time:
            return engine::readAsInt(value);
        case SaveKeys::Type::real:
            return engine::readAsReal(value);
        case SaveKeys::Type::text:
            return engine::readAsText(value);
    }
    return value;
}

std::string shown(const engine::StoredValue& value) {
    std::string text = engine::readAsText(value);
    constexpr std::size_t kLongest = 40;
    if (text.size() > kLongest) text = text.substr(0, kLongest) + "...";
    if (std::holds_alternative<std::string>(value)) return "\"" + text + "\"";
    return text;
}

}  // namespace

int SaveRepair::repairStoredValues() {
    engine::KeyValueStore& store = engine::Engine::current().store();
    int repaired = 0;
    for (const engine::StoredEntry& stored : store.entries()) {
        const SaveKeys::Entry* entry = SaveKeys::find(stored.key);
        if (!entry) continue;
        const engine::StoredValue converted = readAs(entry->type, stored.value);
        const engine::StoredValue kept =
            SaveKeys::accepts(*entry, converted) ? converted : SaveKeys::clamp(*entry, converted);
        if (kept == stored.value) continue;
        SaveKeys::write({stored.key, kept});
        engine::logLine("saved state: " + stored.key + " held " + shown(stored.value) + ", outside what it may hold; " +
                        shown(kept) + " is used");
        ++repaired;
    }
    if (repaired > 0) SaveKeys::flush();
    return repaired;
}
