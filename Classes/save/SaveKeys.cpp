// The saved-state table and the typed handles over the store. Keys are short
// opaque strings that stores on players' devices already hold: never rename
// one. A numbered key is the prefix followed by the decimal number without
// leading zeros ("OTYR_" + 3 = "OTYR_3", "QXCF" + 0 = "QXCF0").
#include "save/SaveKeys.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <type_traits>
#include <variant>

#include "app/GameManager.h"
#include "engine/app/Engine.h"

namespace {

using Type = SaveKeys::Type;
using Use = SaveKeys::Use;
using Entry = SaveKeys::Entry;
using FirstRun = SaveKeys::FirstRun;

constexpr double kIntMin = std::numeric_limits<std::int32_t>::min();
constexpr double kIntMax = std::numeric_limits<std::int32_t>::max();
// A plausible time: up to the latest clock a run may set (the year 3000) and
// the longest wait the game adds to it, so no sum of times can overflow.
constexpr double kTimeMax = static_cast<double>((engine::kLatestSettableTime + std::chrono::days{7}).seconds());
constexpr double kFloatMax = std::numeric_limits<float>::max();
constexpr int kForms = GameManager::kFormCount;
constexpr int kFoods = SaveKeys::kFoodSlots;
constexpr int kCharges = SaveKeys::kCharges;

constexpr FirstRun kNotWritten{};
constexpr FirstRun firstRun(double number) { return {true, number, "", 0, -1}; }
constexpr FirstRun firstRunText(const char* text) { return {true, 0, text, 0, -1}; }
// A family whose members first..last get `number` on the first run.
constexpr FirstRun firstRunOf(double number, int first, int last) { return {true, number, "", first, last}; }

constexpr Entry plain(const char* key, const char* accessor, Type type, FirstRun first, double min, double max,
                      const char* meaning, Use use = Use::readAndWritten) {
    return {key, accessor, type, false, 0, -1, first, min, max, use, meaning};
}

constexpr Entry family(const char* key, const char* accessor, Type type, int from, int to, FirstRun first, double min,
                       double max, const char* meaning, Use use = Use::readAndWritten) {
    return {key, accessor, type, true, from, to, first, min, max, use, meaning};
}

constexpr Entry kFirstRunDone =
    plain("N789", "firstRunDone", Type::boolean, firstRun(1), 0, 1, "the first-run step has been done");
constexpr Entry kUnusedFlag =
    plain("NHJK", nullptr, Type::boolean, firstRun(0), 0, 1, "written by the first-run step only", Use::neverRead);
constexpr Entry kReviewRewardGiven =
    plain("P89W", "reviewRewardGiven", Type::boolean, firstRun(0), 0, 1, "the review reward has been given");
constexpr Entry kReviewOwed =
    plain("OSFX", "reviewOwed", Type::boolean, firstRun(0), 0, 1,
          "closing the book or news next opens the review prompt instead");
constexpr Entry kServerCheck = plain("SK6I", "serverCheck", Type::integer, firstRun(0), kIntMin, kIntMax,
                                     "the server's answer: 1 runs the check on each entry of the main scene, "
                                     "0 allows the ad dialog and the review prompts");
constexpr Entry kServerCheckVersion = plain("SVV6I", "serverCheckVersion", Type::text, firstRunText(""), 0, 0,
                                            "the app version when the server answered 0", Use::neverRead);
constexpr Entry kMainSceneCount = plain("NNNA", "mainSceneCount", Type::integer, firstRun(0), 0, kIntMax,
                                        "number of times the main scene has been created");
constexpr Entry kForm = plain("O7ES", "form", Type::integer, firstRun(1), 1, kForms, "the current form");
constexpr Entry kFormReached = family("OTYR_", "formReached", Type::boolean, 1, kForms, firstRunOf(1, 1, 1), 0, 1,
                                      "form n has been reached: its book page is unlocked and counts for progress");
constexpr Entry kStoryShown = family("OR12_", "storyShown", Type::boolean, 1, kForms, firstRunOf(0, 1, kForms), 0, 1,
                                     "form n's story has been shown in this playthrough");
constexpr Entry kChosenFinalForm = plain("O67X", "chosenFinalForm", Type::integer, firstRun(0), 0, kForms,
                                         "the final form the question chose (0 before any choice, else 10..12)");
constexpr Entry kExperience =
    plain("OUIK", "experience", Type::real, firstRun(0), 0, kFloatMax, "experience gathered in the current form");
constexpr Entry kBonusEarned = plain("OEDS", "bonusEarned", Type::boolean, firstRun(0), 0, 1,
                                     "a bonus stage is earned and starts at the next idle frame");
constexpr Entry kItems = plain("OXAS", "items", Type::integer, firstRun(0), 0, kIntMax, "bonus items owned");
constexpr Entry kEndingReached = plain("OXXX", "endingReached", Type::boolean, firstRun(0), 0, 1,
                                       "an ending has been reached: every later gain counts double");
constexpr Entry kUnusedNumber = plain("PNMB", nullptr, Type::real, firstRun(1), -kFloatMax, kFloatMax,
                                      "written by the first-run step only", Use::neverRead);
constexpr Entry kChargeTime = family("QXCF", "chargeTime", Type::time, 0, kCharges - 1, firstRunOf(0, 0, kCharges - 1),
                                     0, kTimeMax, "charge i is ready when this time is before now");
constexpr Entry kLastChargeRecovery = plain("QA2W", "lastChargeRecovery", Type::time, firstRun(0), 0, kTimeMax,
                                            "recovery time of the most recently spent charge");
constexpr Entry kFoodReturn = family("R8YU_", "foodReturn", Type::time, 0, kFoods - 1, firstRunOf(0, 0, kFoods - 1), 0,
                                     kTimeMax, "main-scene food slot i shows again after this time");
constexpr Entry kBonusFoodEaten =
    family("S34K", "bonusFoodEaten", Type::time, 0, kFoods - 1, firstRunOf(0, 0, kFoods - 1), 0, kTimeMax,
           "when bonus-stage food slot i was last eaten");
constexpr Entry kLatestFoodReturn = plain("RTYI", "latestFoodReturn", Type::time, firstRun(0), 0, kTimeMax,
                                          "latest return time handed to any food slot (spaces them 5 s apart)");
constexpr Entry kEndingSeen = family("OEASR_", "endingSeen", Type::boolean, SaveKeys::kFirstFinalForm, kForms,
                                     firstRunOf(0, SaveKeys::kFirstFinalForm, kForms), 0, 1,
                                     "final form n's ending has been seen (album)");
constexpr Entry kLastBonusStart = plain("O344", "lastBonusStart", Type::time, kNotWritten, 0, kTimeMax,
                                        "when the last bonus stage started; the share offer returns 900 s later");
constexpr Entry kReminderScheduled = plain("N12U", "reminderScheduled", Type::time, kNotWritten, 0, kTimeMax,
                                           "when the reminder notification was last scheduled");

constexpr std::array kTable{
    kFirstRunDone,   kUnusedFlag,     kReviewRewardGiven, kReviewOwed,   kServerCheck,     kServerCheckVersion,
    kMainSceneCount, kForm,           kFormReached,       kStoryShown,   kChosenFinalForm, kExperience,
    kBonusEarned,    kItems,          kEndingReached,     kUnusedNumber, kChargeTime,      kLastChargeRecovery,
    kFoodReturn,     kBonusFoodEaten, kLatestFoodReturn,  kEndingSeen,   kLastBonusStart,  kReminderScheduled,
};

template <class T>
constexpr Type typeFor() {
    if constexpr (std::is_same_v<T, bool>) return Type::boolean;
    if constexpr (std::is_same_v<T, int>) return Type::integer;
    if constexpr (std::is_same_v<T, engine::UnixTime>) return Type::time;
    if constexpr (std::is_same_v<T, float>) return Type::real;
    if constexpr (std::is_same_v<T, std::string>) return Type::text;
}

// A handle's C++ type and shape must agree with its entry.
template <class T>
constexpr bool handles(const Entry& entry, bool numbered) {
    return typeFor<T>() == entry.type && entry.numbered == numbered;
}

engine::KeyValueStore& store() { return engine::Engine::current().store(); }

bool isNumber(Type type) { return type == Type::integer || type == Type::time || type == Type::real; }

// The store's own type for each kind of key.
bool storedAs(Type type, const engine::StoredValue& value) {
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

double numberOf(const engine::StoredValue& value) {
    if (const auto* i = std::get_if<std::int64_t>(&value)) return static_cast<double>(*i);
    if (const auto* d = std::get_if<double>(&value)) return *d;
    return 0;
}

engine::StoredValue numberAs(Type type, double number) {
    if (type == Type::real) return number;
    return static_cast<std::int64_t>(number);
}

void writeValue(engine::KeyValueStore& to, const Entry& entry, const std::string& key) {
    // A key already stored keeps its value: the step never overwrites progress.
    if (to.contains(key)) return;
    const FirstRun& first = entry.firstRun;
    switch (entry.type) {
        case Type::boolean:
            to.setBool(key, first.number != 0);
            break;
        case Type::integer:
        case Type::time:
            to.setInt(key, static_cast<std::int64_t>(first.number));
            break;
        case Type::real:
            to.setFloat(key, static_cast<float>(first.number));
            break;
        case Type::text:
            to.setString(key, first.text);
            break;
    }
}

}  // namespace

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

template <class T>
engine::StoredEntry SaveKeys::Key<T>::with(const T& value) const {
    if constexpr (std::is_same_v<T, int>) return {key_, std::int64_t{value}};
    if constexpr (std::is_same_v<T, float>) return {key_, static_cast<double>(value)};
    if constexpr (std::is_same_v<T, engine::UnixTime>) return {key_, value.seconds()};
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string>) return {key_, value};
}

template <class T>
bool SaveKeys::Key<T>::isStored() const {
    return store().contains(key_);
}

template class SaveKeys::Key<bool>;
template class SaveKeys::Key<int>;
template class SaveKeys::Key<engine::UnixTime>;
template class SaveKeys::Key<float>;
template class SaveKeys::Key<std::string>;

static_assert(handles<bool>(kFirstRunDone, false));
SaveKeys::Key<bool> SaveKeys::firstRunDone() { return Key<bool>(kFirstRunDone.key); }
static_assert(handles<int>(kForm, false));
SaveKeys::Key<int> SaveKeys::form() { return Key<int>(kForm.key); }
static_assert(handles<float>(kExperience, false));
SaveKeys::Key<float> SaveKeys::experience() { return Key<float>(kExperience.key); }
static_assert(handles<bool>(kEndingReached, false));
SaveKeys::Key<bool> SaveKeys::endingReached() { return Key<bool>(kEndingReached.key); }
static_assert(handles<bool>(kFormReached, true));
SaveKeys::Key<bool> SaveKeys::formReached(int form) { return Key<bool>(kFormReached.keyOf(form)); }
static_assert(handles<bool>(kStoryShown, true));
SaveKeys::Key<bool> SaveKeys::storyShown(int form) { return Key<bool>(kStoryShown.keyOf(form)); }
static_assert(handles<bool>(kEndingSeen, true));
SaveKeys::Key<bool> SaveKeys::endingSeen(int finalForm) { return Key<bool>(kEndingSeen.keyOf(finalForm)); }
static_assert(handles<int>(kChosenFinalForm, false));
SaveKeys::Key<int> SaveKeys::chosenFinalForm() { return Key<int>(kChosenFinalForm.key); }
static_assert(handles<engine::UnixTime>(kFoodReturn, true));
SaveKeys::Key<engine::UnixTime> SaveKeys::foodReturn(int slot) {
    return Key<engine::UnixTime>(kFoodReturn.keyOf(slot));
}
static_assert(handles<engine::UnixTime>(kLatestFoodReturn, false));
SaveKeys::Key<engine::UnixTime> SaveKeys::latestFoodReturn() { return Key<engine::UnixTime>(kLatestFoodReturn.key); }
static_assert(handles<engine::UnixTime>(kBonusFoodEaten, true));
SaveKeys::Key<engine::UnixTime> SaveKeys::bonusFoodEaten(int slot) {
    return Key<engine::UnixTime>(kBonusFoodEaten.keyOf(slot));
}
static_assert(handles<engine::UnixTime>(kChargeTime, true));
SaveKeys::Key<engine::UnixTime> SaveKeys::chargeTime(int charge) {
    return Key<engine::UnixTime>(kChargeTime.keyOf(charge));
}
static_assert(handles<engine::UnixTime>(kLastChargeRecovery, false));
SaveKeys::Key<engine::UnixTime> SaveKeys::lastChargeRecovery() {
    return Key<engine::UnixTime>(kLastChargeRecovery.key);
}
static_assert(handles<int>(kItems, false));
SaveKeys::Key<int> SaveKeys::items() { return Key<int>(kItems.key); }
static_assert(handles<bool>(kBonusEarned, false));
SaveKeys::Key<bool> SaveKeys::bonusEarned() { return Key<bool>(kBonusEarned.key); }
static_assert(handles<engine::UnixTime>(kLastBonusStart, false));
SaveKeys::Key<engine::UnixTime> SaveKeys::lastBonusStart() { return Key<engine::UnixTime>(kLastBonusStart.key); }
static_assert(handles<bool>(kReviewRewardGiven, false));
SaveKeys::Key<bool> SaveKeys::reviewRewardGiven() { return Key<bool>(kReviewRewardGiven.key); }
static_assert(handles<bool>(kReviewOwed, false));
SaveKeys::Key<bool> SaveKeys::reviewOwed() { return Key<bool>(kReviewOwed.key); }
static_assert(handles<int>(kServerCheck, false));
SaveKeys::Key<int> SaveKeys::serverCheck() { return Key<int>(kServerCheck.key); }
static_assert(handles<std::string>(kServerCheckVersion, false));
SaveKeys::Key<std::string> SaveKeys::serverCheckVersion() { return Key<std::string>(kServerCheckVersion.key); }
static_assert(handles<int>(kMainSceneCount, false));
SaveKeys::Key<int> SaveKeys::mainSceneCount() { return Key<int>(kMainSceneCount.key); }
static_assert(handles<engine::UnixTime>(kReminderScheduled, false));
SaveKeys::Key<engine::UnixTime> SaveKeys::reminderScheduled() { return Key<engine::UnixTime>(kReminderScheduled.key); }

void SaveKeys::write(const engine::StoredEntry& entry) {
    engine::KeyValueStore& to = store();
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

std::span<const SaveKeys::Entry> SaveKeys::table() { return kTable; }

const SaveKeys::Entry* SaveKeys::find(std::string_view storedKey) {
    for (const Entry& entry : kTable) {
        const std::string_view key = entry.key;
        if (!entry.numbered) {
            if (storedKey == key) return &entry;
            continue;
        }
        if (storedKey.size() <= key.size() || storedKey.substr(0, key.size()) != key) continue;
        const std::string_view digits = storedKey.substr(key.size());
        if (digits.size() > 1 && digits.front() == '0') continue;
        int number = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
        if (error != std::errc() || end != digits.data() + digits.size()) continue;
        if (number >= entry.first && number <= entry.last) return &entry;
    }
    return nullptr;
}

bool SaveKeys::accepts(const Entry& entry, const engine::StoredValue& value) {
    if (!storedAs(entry.type, value)) return false;
    if (!isNumber(entry.type)) return true;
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
                return numberAs(entry.type, std::clamp(0.0, entry.min, entry.max));
        }
    }
    if (!isNumber(entry.type)) return value;
    const double number = numberOf(value);
    if (std::isnan(number)) return numberAs(entry.type, std::clamp(0.0, entry.min, entry.max));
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
        for (int number = entry.firstRun.first; number <= entry.firstRun.last; ++number)
            writeValue(to, entry, entry.keyOf(number));
    }
    to.flush();
}
