// The foods' return times on the wall clock.
#include "play/FoodReturns.h"

#include "save/SaveKeys.h"

// Decides until when an eaten food stays away, with one saved time per slot in two separate key
// families, main screen and bonus stage. Eating writes that time; reading goes through awayUntil,
// which itself writes when the time is implausibly far ahead. Main-screen returns also share one
// latest return, which spaces them out.
static_assert(FoodReturns::kSlots == SaveKeys::kFoodSlots);

namespace {

engine::UnixTime savedTime(int slot, bool bonus) {
    return bonus ? SaveKeys::bonusFoodEaten(slot).get() : SaveKeys::foodReturn(slot).get();
}

void saveTime(int slot, bool bonus, engine::UnixTime time) {
    if (bonus) {
        SaveKeys::bonusFoodEaten(slot).set(time);
    } else {
        SaveKeys::foodReturn(slot).set(time);
    }
}

}  // namespace

engine::UnixTime FoodReturns::awayUntil(int slot, bool bonus, engine::UnixTime now) {
    engine::UnixTime away = savedTime(slot, bonus);
    if (away > now + kLongestPlausibleAway) {
        away = bonus ? now : now + kAway;
        saveTime(slot, bonus, away);
        SaveKeys::flush();
    }
    return away;
}

engine::UnixTime FoodReturns::returnTime(engine::UnixTime now, engine::UnixTime latest) {
    if (latest > now + kLongestPlausibleAway) latest = now;
    engine::UnixTime back = now + kAway;
    // Eaten at 1000 with the latest return at 1058, a food would be back at 1060, so it moves to
    // 1063.
    if (now < latest && back < latest + kSpacing) back = latest + kSpacing;
    return back;
}

void FoodReturns::eaten(int slot, bool bonus, engine::UnixTime now) {
    if (bonus) {
        saveTime(slot, true, now);
    } else {
        const engine::UnixTime back = returnTime(now, SaveKeys::latestFoodReturn().get());
        saveTime(slot, false, back);
        SaveKeys::latestFoodReturn().set(back);
    }
    SaveKeys::flush();
}

void FoodReturns::allBack() {
    for (const engine::StoredEntry& write : allBackWrites()) SaveKeys::write(write);
}

std::vector<engine::StoredEntry> FoodReturns::allBackWrites() {
    std::vector<engine::StoredEntry> writes;
    // The shared latest return is left alone, so the next food eaten can still be spaced after it.
    for (int slot = 0; slot < kSlots; ++slot) writes.push_back(SaveKeys::foodReturn(slot).with(engine::UnixTime{}));
    return writes;
}
