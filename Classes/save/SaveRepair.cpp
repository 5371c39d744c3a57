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

// Both passes here mend the key-value store against the SaveKeys table, from opposite sides. The
// first walks what is stored, converts a known value to its key's type, clamps it if the table
// refuses it, and writes when the outcome differs from what was held. The second walks the table
// and looks for keys the store lacks, which the first cannot notice. Either one flushes once at
// its end, and only if it wrote something.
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

// For the log. Text over 40 bytes is cut to 40 plus "...", and values stored as text get quotes,
// so a stored "9" can be told from the number 9.
std::string shown(const engine::StoredValue& value) {
    std::string text = engine::readAsText(value);
    constexpr std::size_t kLongest = 40;
    if (text.size() > kLongest) text = text.substr(0, kLongest) + "...";
    if (std::holds_alternative<std::string>(value)) return "\"" + text + "\"";
    return text;
}

// What a handle reads while its key is absent.
engine::StoredValue absentReading(SaveKeys::Type type) {
    switch (type) {
        case SaveKeys::Type::boolean:
            return false;
        case SaveKeys::Type::integer:
        case SaveKeys::Type::time:
            return std::int64_t{0};
        case SaveKeys::Type::real:
            return 0.0;
        case SaveKeys::Type::text:
            return std::string();
    }
    return false;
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
        // The comparison covers type as well as value: the text "9" under an integer key becomes
        // the integer 9, counts as different and is rewritten, while an integer 9 within range is
        // left untouched.
        if (kept == stored.value) continue;
        SaveKeys::write({stored.key, kept});
        engine::logLine("saved state: " + stored.key + " held " + shown(stored.value) + ", outside what it may hold; " +
                        shown(kept) + " is used");
        ++repaired;
    }
    if (repaired > 0) SaveKeys::flush();
    return repaired;
}

int SaveRepair::restoreLostFirstRunValues() {
    if (!SaveKeys::firstRunDone().get()) return 0;
    engine::KeyValueStore& store = engine::Engine::current().store();
    int restored = 0;
    for (const SaveKeys::Entry& entry : SaveKeys::table()) {
        if (!entry.firstRun.written || entry.use != SaveKeys::Use::readAndWritten) continue;
        const engine::StoredValue first = SaveKeys::firstRunValue(entry);
        if (first == absentReading(entry.type)) continue;
        // An unnumbered key goes through the loop once, as number 0. A numbered one covers both
        // ends: first 1 and last 3 check three keys.
        const int from = entry.numbered ? entry.firstRun.first : 0;
        const int to = entry.numbered ? entry.firstRun.last : 0;
        for (int number = from; number <= to; ++number) {
            const std::string key = entry.keyOf(number);
            if (store.contains(key)) continue;
            SaveKeys::write({key, first});
            engine::logLine("saved state: " + key + " was absent; its first-run value " + shown(first) + " is used");
            ++restored;
        }
    }
    if (restored > 0) SaveKeys::flush();
    return restored;
}
