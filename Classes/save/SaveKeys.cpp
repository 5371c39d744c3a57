// The saved-state table and the typed handles over the store, both made from
// the table's lines in SaveKeys.h, and the checks the table holds to.
#include "save/SaveKeys.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <type_traits>
#include <variant>

#include "engine/app/Engine.h"

namespace {

using Type = SaveKeys::Type;
using Use = SaveKeys::Use;
using Entry = SaveKeys::Entry;
using FirstRun = SaveKeys::FirstRun;

// Bounds are kept as doubles so that one table column serves int, time and float keys; a double
// holds every 32-bit integer exactly, so nothing is lost at the edges.
constexpr double kIntMin = std::numeric_limits<std::int32_t>::min();
constexpr double kIntMax = std::numeric_limits<std::int32_t>::max();
// A plausible time: up to the latest clock a run may set (the year 3000) and
// the longest wait the game adds to it, so no sum of times can overflow.
constexpr double kTimeMax = static_cast<double>((engine::kLatestSettableTime + std::chrono::days{7}).seconds());
constexpr double kFloatMax = std::numeric_limits<float>::max();
// The table's lines name these constants unqualified and expand here at namespace scope, outside
// the class, so they need local names.
constexpr int kForms = SaveKeys::kForms;
constexpr int kFirstFinalForm = SaveKeys::kFirstFinalForm;
constexpr int kFoodSlots = SaveKeys::kFoodSlots;
constexpr int kCharges = SaveKeys::kCharges;

// The default span 0..-1 is empty, and `written` stays false, so the first-run step passes such a
// line over.
constexpr FirstRun notWritten{};
// For plain keys only: its span 0..-1 makes linesAreSound reject it on a family, which must use
// firstRunOf.
constexpr FirstRun firstRun(double number) { return {true, number, "", 0, -1}; }
constexpr FirstRun firstRunText(const char* text) { return {true, 0, text, 0, -1}; }
// A family whose members first..last get `number` on the first run.
constexpr FirstRun firstRunOf(double number, int first, int last) { return {true, number, "", first, last}; }

// A C++ type without a line here falls off the end, which is an error in a constant expression, so
// a table line using it does not compile.
template <class T>
constexpr Type typeFor() {
    if constexpr (std::is_same_v<T, bool>) return Type::boolean;
    if constexpr (std::is_same_v<T, int>) return Type::integer;
    if constexpr (std::is_same_v<T, engine::UnixTime>) return Type::time;
    if constexpr (std::is_same_v<T, float>) return Type::real;
    if constexpr (std::is_same_v<T, std::string>) return Type::text;
}

// A plain key gets the empty span 0..-1 and `numbered` false. The trailing comma separates one
// table line from the next inside the array's braces.
#define POMEREL_SAVED_KEY_ENTRY(handle, key, T, first, min, max, use, meaning) \
    Entry{key, #handle, typeFor<T>(), false, 0, -1, first, min, max, Use::use, meaning},
#define POMEREL_SAVED_FAMILY_ENTRY(handle, key, T, number, from, to, first, min, max, use, meaning) \
    Entry{key, #handle, typeFor<T>(), true, from, to, first, min, max, Use::use, meaning},
// The array's size is deduced from the number of table lines. Being constexpr, it lets the
// static_asserts below check each line at compile time.
constexpr std::array kTable{POMEREL_SAVED_KEYS(POMEREL_SAVED_KEY_ENTRY, POMEREL_SAVED_FAMILY_ENTRY)};
#undef POMEREL_SAVED_KEY_ENTRY
#undef POMEREL_SAVED_FAMILY_ENTRY

// ---- what every line of the table must hold to ----

constexpr bool sameText(const char* a, const char* b) { return std::string_view(a) == std::string_view(b); }

// No key twice; no family prefix that another key also starts with (the
// digits after it would be ambiguous).
constexpr bool keysAreDistinct() {
    // Every ordered pair is visited because the prefix test works one way only: with a family
    // "OTYR_", a second key "OTYR_X" is caught only when the family is `a`. A `b` shorter than the
    // prefix merely compares unequal.
    for (std::size_t i = 0; i < kTable.size(); ++i) {
        for (std::size_t j = 0; j < kTable.size(); ++j) {
            if (i == j) continue;
            const std::string_view a = kTable[i].key;
            const std::string_view b = kTable[j].key;
            if (a == b) return false;
            if (kTable[i].numbered && b.substr(0, a.size()) == a) return false;
        }
    }
    return true;
}
static_assert(keysAreDistinct(), "every saved key is its own");

constexpr bool isNumberType(Type type) { return type == Type::integer || type == Type::time || type == Type::real; }

// Ranges run upwards, families span at least one member, first-run values lie
// within their key's range and family, and every key says what it means.
constexpr bool linesAreSound() {
    for (const Entry& entry : kTable) {
        if (sameText(entry.meaning, "") || sameText(entry.key, "")) return false;
        if (entry.min > entry.max) return false;
        if (entry.numbered && entry.first > entry.last) return false;
        const FirstRun& first = entry.firstRun;
        if (!first.written) continue;
        if (isNumberType(entry.type) && (first.number < entry.min || first.number > entry.max)) return false;
        if (entry.type == Type::boolean && first.number != 0 && first.number != 1) return false;
        // The family members written must lie inside the family: formReached writes 1..1 out of
        // 1..12. An empty span is refused too, since it would write nothing while claiming to.
        if (entry.numbered && (first.first < entry.first || first.last > entry.last || first.first > first.last))
            return false;
    }
    return true;
}
static_assert(linesAreSound(), "a line of the saved-state table is out of its own bounds");

engine::KeyValueStore& store() { return engine::Engine::current().store(); }

// The store's own type for each kind of key.
bool storedAs(Type type, const engine::StoredValue& value) {
    // Integers and times share one stored alternative, so a stored value alone cannot tell them
    // apart; only the table entry can.
    switch (type) {
        case Type::boolean:
            return std::holds_alternative<bool>(value);
        case Type::integer:
        case Type::time:
            return std::holds_alternative<std::int64_t>(value);
        case Type::real:
            return std::holds_alternative<double>(value);
        case Type::text:
            return std::holds_alternative<std::string>(value);
    }
    return false;
}

// Integers beyond 2^53 are rounded here, which cannot carry them across a bound because the
// table's integer and time limits lie far below that.
double numberOf(const engine::StoredValue& value) {
    if (const auto* i = std::get_if<std::int64_t>(&value)) return static_cast<double>(*i);
    if (const auto* d = std::get_if<double>(&value)) return *d;
    return 0;
}

// Callers must pass a number already clamped and not NaN: converting a double that does not fit
// std::int64_t is undefined.
engine::StoredValue numberAs(Type type, double number) {
    if (type == Type::real) return number;
    return static_cast<std::int64_t>(number);
}

void writeValue(engine::KeyValueStore& to, const Entry& entry, const std::string& key) {
    // A key already stored keeps its value: the step never overwrites progress.
    if (to.contains(key)) return;
    SaveKeys::write({key, SaveKeys::firstRunValue(entry)});
}

}  // namespace

// The number is not checked against first..last: keyOf(13) on the form family gives "OTYR_13", a
// key that `find` does not recognise.
std::string SaveKeys::Entry::keyOf(int number) const {
    if (!numbered) return key;
    return key + std::to_string(number);
}

template <>
bool SaveKeys::Key<bool>::get() const {
    return store().getBool(key_);
}
template <>
void SaveKeys::Key<bool>::set(const bool& value) const {
    store().setBool(key_, value);
}
template <>
int SaveKeys::Key<int>::get() const {
    // The store holds 64-bit integers; the narrowing is lossless for values within the table's int
    // ranges, which never exceed 32 bits.
    return static_cast<int>(store().getInt(key_));
}
template <>
void SaveKeys::Key<int>::set(const int& value) const {
    store().setInt(key_, value);
}
template <>
engine::UnixTime SaveKeys::Key<engine::UnixTime>::get() const {
    return engine::UnixTime{store().getInt(key_)};
}
template <>
void SaveKeys::Key<engine::UnixTime>::set(const engine::UnixTime& value) const {
    store().setInt(key_, value.seconds());
}
template <>
float SaveKeys::Key<float>::get() const {
    return store().getFloat(key_);
}
template <>
void SaveKeys::Key<float>::set(const float& value) const {
    store().setFloat(key_, value);
}
template <>
std::string SaveKeys::Key<std::string>::get() const {
    return store().getString(key_);
}
template <>
void SaveKeys::Key<std::string>::set(const std::string& value) const {
    store().setString(key_, value);
}

// The alternative chosen must be the one storedAs expects for the key's type, otherwise `accepts`
// would refuse the entry. Hence the explicit widening of int to 64 bits and of float to double.
template <class T>
engine::StoredEntry SaveKeys::Key<T>::with(const T& value) const {
    if constexpr (std::is_same_v<T, int>) return {key_, std::int64_t{value}};
    if constexpr (std::is_same_v<T, float>) return {key_, static_cast<double>(value)};
    if constexpr (std::is_same_v<T, engine::UnixTime>) return {key_, value.seconds()};
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string>) return {key_, value};
}

// Tells an absent key from one holding the default, which `get` cannot; this matters for keys
// marked notWritten, such as lastBonusStart.
template <class T>
bool SaveKeys::Key<T>::isStored() const {
    return store().contains(key_);
}

// The member bodies live in this source file, so other files link against these instantiations.
// They must follow the get and set specialisations above. A new key type needs both of those, a
// line in typeFor and in `with`, and an instantiation here.
template class SaveKeys::Key<bool>;
template class SaveKeys::Key<int>;
template class SaveKeys::Key<engine::UnixTime>;
template class SaveKeys::Key<float>;
template class SaveKeys::Key<std::string>;

#define POMEREL_SAVED_KEY_HANDLE(handle, key, T, ...) \
    SaveKeys::Key<T> SaveKeys::handle() { return Key<T>(key); }
// Spells the key just as Entry::keyOf does, so handles and the table agree on a member's key. The
// number's range is left to the caller.
#define POMEREL_SAVED_FAMILY_HANDLE(handle, key, T, number, ...) \
    SaveKeys::Key<T> SaveKeys::handle(int number) { return Key<T>(key + std::to_string(number)); }
POMEREL_SAVED_KEYS(POMEREL_SAVED_KEY_HANDLE, POMEREL_SAVED_FAMILY_HANDLE)
#undef POMEREL_SAVED_KEY_HANDLE
#undef POMEREL_SAVED_FAMILY_HANDLE

void SaveKeys::write(const engine::StoredEntry& entry) {
    engine::KeyValueStore& to = store();
    // The setter follows the value's own alternative; the table is not consulted and nothing is
    // flushed. `if constexpr` is needed because each setter call must compile only for its
    // matching type.
    std::visit(
        [&](const auto& value) {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, bool>) to.setBool(entry.key, value);
            if constexpr (std::is_same_v<T, std::int64_t>) to.setInt(entry.key, value);
            if constexpr (std::is_same_v<T, double>) to.setFloat(entry.key, static_cast<float>(value));
            if constexpr (std::is_same_v<T, std::string>) to.setString(entry.key, value);
        },
        entry.value);
}

void SaveKeys::flush() { store().flush(); }

// The table has static storage, so this span and the pointers from `find` stay valid for the whole
// run.
std::span<const SaveKeys::Entry> SaveKeys::table() { return kTable; }

const SaveKeys::Entry* SaveKeys::find(std::string_view storedKey) {
    for (const Entry& entry : kTable) {
        const std::string_view key = entry.key;
        if (!entry.numbered) {
            if (storedKey == key) return &entry;
            continue;
        }
        // Requiring more than the prefix leaves at least one character, so front() below is valid
        // and a bare "OTYR_" matches nothing.
        if (storedKey.size() <= key.size() || storedKey.substr(0, key.size()) != key) continue;
        const std::string_view digits = storedKey.substr(key.size());
        // Keeps one spelling per member: "QXCF0" passes because a lone zero is allowed, while
        // "OTYR_03" does not.
        if (digits.size() > 1 && digits.front() == '0') continue;
        int number = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
        // The whole remainder must parse: "3x" stops early and a number too large for int reports
        // an error. "OTYR_12" gives 12, within 1..12, and is found; "OTYR_13" fails the range test
        // below.
        if (error != std::errc() || end != digits.data() + digits.size()) continue;
        if (number >= entry.first && number <= entry.last) return &entry;
    }
    return nullptr;
}

engine::StoredValue SaveKeys::firstRunValue(const Entry& entry) {
    const FirstRun& first = entry.firstRun;
    switch (entry.type) {
        case Type::boolean:
            return first.number != 0;
        case Type::integer:
        case Type::time:
            return static_cast<std::int64_t>(first.number);
        case Type::real:
            return first.number;
        case Type::text:
            return std::string(first.text);
    }
    return false;
}

bool SaveKeys::accepts(const Entry& entry, const engine::StoredValue& value) {
    // The type is checked first, so numberOf sees only numeric alternatives. Bools and texts pass
    // on type alone; their min and max are not applied.
    if (!storedAs(entry.type, value)) return false;
    if (!isNumberType(entry.type)) return true;
    const double number = numberOf(value);
    return std::isfinite(number) && number >= entry.min && number <= entry.max;
}

engine::StoredValue SaveKeys::clamp(const Entry& entry, const engine::StoredValue& value) {
    if (!storedAs(entry.type, value)) {
        switch (entry.type) {
            case Type::boolean:
                return false;
            case Type::text:
                return std::string();
            default:
                // Zero may itself be out of range: for the form, 1..12, the default becomes 1.
                return numberAs(entry.type, std::clamp(0.0, entry.min, entry.max));
        }
    }
    if (!isNumberType(entry.type)) return value;
    const double number = numberOf(value);
    // NaN needs its own case because its comparisons are all false, so std::clamp would hand it
    // back unchanged.
    if (std::isnan(number)) return numberAs(entry.type, std::clamp(0.0, entry.min, entry.max));
    // A value in range is returned as it came, without a round trip through double. Otherwise the
    // nearest bound is taken: form 13 becomes 12, and an infinite experience becomes the largest
    // float.
    if (number >= entry.min && number <= entry.max) return value;
    return numberAs(entry.type, std::clamp(number, entry.min, entry.max));
}

void SaveKeys::writeFirstRun() {
    engine::KeyValueStore& to = store();
    for (const Entry& entry : kTable) {
        if (!entry.firstRun.written) continue;
        if (!entry.numbered) {
            writeValue(to, entry, entry.key);
            continue;
        }
        // The span comes from the first-run value, not the family: formReached stores only
        // "OTYR_1", and forms 2 to 12 stay absent and read as false.
        for (int number = entry.firstRun.first; number <= entry.firstRun.last; ++number)
            writeValue(to, entry, entry.keyOf(number));
    }
    // One flush after the loop commits the whole step together rather than key by key.
    to.flush();
}
