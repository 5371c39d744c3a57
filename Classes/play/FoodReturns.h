// When an eaten food comes back. On the main screen a food stays away a
// minute, and returns come at least 5 s apart while the one handed out
// before ("RTYI") still lies ahead; each slot's return time is saved
// ("R8YU_" + slot), so a food stays away while the game is closed. In the
// bonus stage a slot saves when it was eaten ("S34K" + slot) and is back once
// the clock's second has changed. A food is present while now is strictly
// later than its saved time.
//
//   if (FoodReturns::isPresent(slot, bonus, now)) ...
//   FoodReturns::eaten(slot, bonus, now);
#pragma once

#include "engine/core/Time.h"
#include "engine/storage/KeyValueStore.h"

#include <vector>

class FoodReturns {
public:
    FoodReturns() = delete;

    static constexpr int kSlots = 6;
    // An eaten main-screen food stays away this long.
    static constexpr engine::Seconds kAway{60};
    // ... and returns at least this long after the return handed out before.
    static constexpr engine::Seconds kSpacing{5};
    // No play can queue a return this far ahead: such a time comes from a
    // clock set back, and honouring it would keep the food away for the
    // whole jump.
    static constexpr engine::Seconds kLongestPlausibleAway{3600};

    // The saved time of `slot`: when a main-screen food shows again, or when
    // a bonus-stage food was last eaten. A time further ahead than any play
    // can queue is first pulled back (a main-screen food to a minute from
    // now, a bonus food to now) and saved, with a flush.
    static engine::UnixTime awayUntil(int slot, bool bonus, engine::UnixTime now);
    // Whether the food of `slot` is present at `now`.
    static bool isPresent(int slot, bool bonus, engine::UnixTime now) { return now > awayUntil(slot, bonus, now); }
    // The food of `slot` has been eaten at `now`: saves when it comes back
    // (main screen, also as the latest return) or when it was eaten (bonus
    // stage), and flushes.
    static void eaten(int slot, bool bonus, engine::UnixTime now);
    // The return time a food eaten at `now` gets when `latest` was the last
    // one handed out.
    static engine::UnixTime returnTime(engine::UnixTime now, engine::UnixTime latest);

    // Every main-screen food present at once, for a new form (no flush: the
    // caller's step flushes).
    static void allBack();
    // The same as writes, for a step that writes its keys in a fixed order.
    static std::vector<engine::StoredEntry> allBackWrites();
};
