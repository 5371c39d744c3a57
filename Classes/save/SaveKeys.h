// Every key of the saved state in one table: its key (or the prefix of a
// numbered family such as "OTYR_" + form), type, first-run value, valid range
// and meaning. Each line of the table also makes the key's typed handle, which
// the game reads and writes through; nothing else in the game spells a key.
//
//   const int form = SaveKeys::form().get();
//   SaveKeys::storyShown(form).set(true);
//   SaveKeys::flush();
//
// The table also serves code that checks stored values as a whole: `find`
// names the entry of a stored key, `accepts` and `clamp` hold a value against
// the entry's type and range.
#pragma once

#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Time.h"
#include "engine/storage/KeyValueStore.h"

// The table, one line a key, in the order the first-run step writes them.
// Keys are short opaque strings that stores on players' devices already hold:
// never rename one. A numbered key is the prefix followed by the decimal
// number without leading zeros ("OTYR_" + 3 = "OTYR_3", "QXCF" + 0 = "QXCF0").
//   KEY(handle, key, C++ type, first-run value, min, max, use, meaning)
//   FAMILY(handle, key prefix, C++ type, number's name, first, last,
//          first-run value, min, max, use, meaning)
// min and max bound the numbers of int, time and float keys. First-run
// values: firstRun(v), firstRunText("..."), firstRunOf(v, from, to) for the
// members from..to of a family, or notWritten.
#define POMEREL_SAVED_KEYS(KEY, FAMILY)                                                                              \
    KEY(firstRunDone, "N789", bool, firstRun(1), 0, 1, readAndWritten, "the first-run step has been done")           \
    KEY(unusedFlag, "NHJK", bool, firstRun(0), 0, 1, neverRead, "written by the first-run step only")                \
    KEY(reviewRewardGiven, "P89W", bool, firstRun(0), 0, 1, readAndWritten, "the review reward has been given")      \
    KEY(reviewOwed, "OSFX", bool, firstRun(0), 0, 1, readAndWritten,                                                 \
        "closing the book or news next opens the review prompt instead")                                             \
    KEY(serverCheck, "SK6I", int, firstRun(0), kIntMin, kIntMax, readAndWritten,                                     \
        "the server's answer: 1 runs the check on each entry of the main scene, "                                    \
        "0 allows the ad dialog and the review prompts")                                                             \
    KEY(serverCheckVersion, "SVV6I", std::string, firstRunText(""), 0, 0, neverRead,                                 \
        "the app version when the server answered 0")                                                                \
    KEY(mainSceneCount, "NNNA", int, firstRun(0), 0, kIntMax, readAndWritten,                                        \
        "number of times the main scene has been created")                                                           \
    KEY(form, "O7ES", int, firstRun(1), 1, kForms, readAndWritten, "the current form")                               \
    FAMILY(formReached, "OTYR_", bool, form, 1, kForms, firstRunOf(1, 1, 1), 0, 1, readAndWritten,                   \
           "form n has been reached: its book page is unlocked and counts for progress")                             \
    FAMILY(storyShown, "OR12_", bool, form, 1, kForms, firstRunOf(0, 1, kForms), 0, 1,                               \
           readAndWritten, "form n's story has been shown in this playthrough")                                      \
    KEY(chosenFinalForm, "O67X", int, firstRun(0), 0, kForms, readAndWritten,                                        \
        "the final form the question chose (0 before any choice, else 10..12)")                                      \
    KEY(experience, "OUIK", float, firstRun(0), 0, kFloatMax, readAndWritten,                                        \
        "experience gathered in the current form")                                                                   \
    KEY(bonusEarned, "OEDS", bool, firstRun(0), 0, 1, readAndWritten,                                                \
        "a bonus stage is earned and starts at the next idle frame")                                                 \
    KEY(items, "OXAS", int, firstRun(0), 0, kIntMax, readAndWritten, "bonus items owned")                            \
    KEY(endingReached, "OXXX", bool, firstRun(0), 0, 1, readAndWritten,                                              \
        "an ending has been reached: every later gain counts double")                                                \
    KEY(unusedNumber, "PNMB", float, firstRun(1), -kFloatMax, kFloatMax, neverRead,                                  \
        "written by the first-run step only")                                                                        \
    FAMILY(chargeTime, "QXCF", engine::UnixTime, charge, 0, kCharges - 1, firstRunOf(0, 0, kCharges - 1), 0,         \
           kTimeMax, readAndWritten, "charge i is ready when this time is before now")                               \
    KEY(lastChargeRecovery, "QA2W", engine::UnixTime, firstRun(0), 0, kTimeMax, readAndWritten,                      \
        "recovery time of the most recently spent charge")                                                           \
    FAMILY(foodReturn, "R8YU_", engine::UnixTime, slot, 0, kFoodSlots - 1, firstRunOf(0, 0, kFoodSlots - 1), 0,      \
           kTimeMax, readAndWritten, "main-scene food slot i shows again after this time")                           \
    FAMILY(bonusFoodEaten, "S34K", engine::UnixTime, slot, 0, kFoodSlots - 1, firstRunOf(0, 0, kFoodSlots - 1), 0,   \
           kTimeMax, readAndWritten, "when bonus-stage food slot i was last eaten")                                  \
    KEY(latestFoodReturn, "RTYI", engine::UnixTime, firstRun(0), 0, kTimeMax, readAndWritten,                        \
        "latest return time handed to any food slot (spaces them 5 s apart)")                                        \
    FAMILY(endingSeen, "OEASR_", bool, finalForm, kFirstFinalForm, kForms,                                           \
           firstRunOf(0, kFirstFinalForm, kForms), 0, 1, readAndWritten,                                             \
           "final form n's ending has been seen (album)")                                                            \
    KEY(lastBonusStart, "O344", engine::UnixTime, notWritten, 0, kTimeMax, readAndWritten,                           \
        "when the last bonus stage started; the share offer returns 900 s later")                                    \
    KEY(reminderScheduled, "N12U", engine::UnixTime, notWritten, 0, kTimeMax, readAndWritten,                        \
        "when the reminder notification was last scheduled")

class SaveKeys {
public:
    SaveKeys() = delete;

    // The numbered families' spans, shared with the screens that own the
    // things they count.
    static constexpr int kFoodSlots = 6;        // main-scene and bonus-stage food slots 0..5
    static constexpr int kCharges = 3;          // big-experience charges 0..2
    static constexpr int kForms = 12;           // the creature's forms 1..12
    static constexpr int kFirstFinalForm = 10;  // forms 10..12 end in an ending

    // How a key's value is stored: an int and a time are both whole numbers
    // on disk; a time is Unix seconds from the game clock.
    enum class Type { boolean, integer, time, real, text };

    // What the game does with a key. A key the game writes must also be read
    // somewhere, or it is dead; the exception is named here so that a check
    // over the sources can tell it from a mistake.
    enum class Use {
        readAndWritten,
        neverRead,  // kept only because stores already hold it
    };

    // The first-run value of a key, or of the family members `first`..`last`.
    struct FirstRun {
        bool written = false;
        double number = 0;      // bool (0 or 1), int, time or float
        const char* text = "";  // string
        int first = 0;
        int last = -1;
    };

    struct Entry {
        const char* key;       // the key, or the prefix of a numbered family
        const char* accessor;  // the name of the handle that reaches it
        Type type;
        bool numbered;  // a family: key + decimal number first..last
        int first;
        int last;
        FirstRun firstRun;
        double min;  // valid values of int, time and float keys
        double max;
        Use use;
        const char* meaning;

        // The stored key of family member `number` ("OTYR_" + 3 = "OTYR_3"),
        // or the key itself.
        std::string keyOf(int number) const;
    };

    // A typed handle to one stored key. Reads of an absent key give the
    // type's default (false, 0, 0.0, "").
    template <class T>
    class Key {
    public:
        T get() const;
        void set(const T& value) const;
        bool isStored() const;
        const std::string& key() const { return key_; }
        // This key with `value`, as the store holds it: a write to make
        // later through `SaveKeys::write`.
        engine::StoredEntry with(const T& value) const;

    private:
        friend class SaveKeys;
        explicit Key(std::string key) : key_(std::move(key)) {}
        std::string key_;
    };

    // ---- the keys: one handle per line of the table ----
#define POMEREL_SAVED_KEY_HANDLE(handle, key, T, ...) static Key<T> handle();
#define POMEREL_SAVED_FAMILY_HANDLE(handle, key, T, number, ...) static Key<T> handle(int number);
    POMEREL_SAVED_KEYS(POMEREL_SAVED_KEY_HANDLE, POMEREL_SAVED_FAMILY_HANDLE)
#undef POMEREL_SAVED_KEY_HANDLE
#undef POMEREL_SAVED_FAMILY_HANDLE

    // Writes one stored entry with the store's setter for its value's type.
    static void write(const engine::StoredEntry& entry);
    // Commits every write since the last flush.
    static void flush();

    // ---- the table ----
    // Every entry, in the order the first-run step writes them.
    static std::span<const Entry> table();
    // The entry a stored key belongs to (a plain key, or a family member
    // whose number is in range and written without leading zeros); null for
    // a key the game does not know.
    static const Entry* find(std::string_view storedKey);
    // The value the first-run step writes for the entry's keys (meaningful
    // where `firstRun.written`).
    static engine::StoredValue firstRunValue(const Entry& entry);
    // True when `value` has the entry's type and, for numbers, lies in its
    // range (a float must also be finite).
    static bool accepts(const Entry& entry, const engine::StoredValue& value);
    // `value` pulled into the entry's range; a value of another type, or a
    // float that is not a number, becomes the type's default pulled into the
    // range.
    static engine::StoredValue clamp(const Entry& entry, const engine::StoredValue& value);
    // Writes every first-run value of the table, in table order, to the keys
    // not stored yet (a stored key keeps its value), and flushes.
    static void writeFirstRun();
};
