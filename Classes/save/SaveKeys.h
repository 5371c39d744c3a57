// Every key of the saved state in one table: its key (or the prefix of a
// numbered family such as "OTYR_" + form), type, first-run value, valid range
// and meaning, and a small typed handle per key that the game reads and writes
// through. Nothing else in the game spells a key.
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

class SaveKeys {
public:
    SaveKeys() = delete;

    // The numbered families' spans, shared with the screens that own the
    // things they count.
    static constexpr int kFoodSlots = 6;        // main-scene and bonus-stage food slots 0..5
    static constexpr int kCharges = 3;          // big-experience charges 0..2
    static constexpr int kFirstFinalForm = 10;  // forms 10..12 end in an ending

    // How a key's value is stored: an int and a time are both whole numbers
    // on disk; a time is Unix seconds from the game clock.
    enum class Type { boolean, integer, time, real, text };

    // What the game does with a key. A key the game writes must also be read
    // somewhere, or it is dead; the two exceptions are named here so that a
    // check over the sources can tell them from mistakes.
    enum class Use {
        readAndWritten,
        neverRead,      // kept only because stores already hold it
        writerPending,  // read now; the screen that writes it is still to come
        readerPending,  // written now; the screen that reads it is still to come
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
        const char* accessor;  // the handle below that reaches it (null: none)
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

    // ---- the keys ----
    static Key<bool> firstRunDone();
    static Key<int> form();                             // 1..12
    static Key<float> experience();                     // in the current form
    static Key<bool> endingReached();                   // every later gain doubles
    static Key<bool> formReached(int form);             // 1..12
    static Key<bool> storyShown(int form);              // 1..12
    static Key<bool> endingSeen(int finalForm);         // 10..12
    static Key<int> chosenFinalForm();                  // 0 or 10..12
    static Key<engine::UnixTime> foodReturn(int slot);  // 0..5
    static Key<engine::UnixTime> latestFoodReturn();
    static Key<engine::UnixTime> bonusFoodEaten(int slot);  // 0..5
    static Key<engine::UnixTime> chargeTime(int charge);    // 0..2
    static Key<engine::UnixTime> lastChargeRecovery();
    static Key<int> items();
    static Key<bool> bonusEarned();
    static Key<engine::UnixTime> lastBonusStart();
    static Key<bool> reviewRewardGiven();
    static Key<bool> reviewOwed();
    static Key<int> serverCheck();
    static Key<std::string> serverCheckVersion();
    static Key<int> mainSceneCount();
    static Key<engine::UnixTime> reminderScheduled();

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
