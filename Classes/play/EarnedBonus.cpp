// The earned bonus stage and the items.
#include "play/EarnedBonus.h"

#include "save/SaveKeys.h"

#include <algorithm>
#include <limits>

bool EarnedBonus::isEarned() { return SaveKeys::bonusEarned().get(); }

void EarnedBonus::earn() {
    SaveKeys::bonusEarned().set(true);
    SaveKeys::flush();
}

void EarnedBonus::take() {
    SaveKeys::bonusEarned().set(false);
    SaveKeys::flush();
}

int EarnedBonus::items() { return SaveKeys::items().get(); }

bool EarnedBonus::spendItem() {
    // The count may have dropped since the item dialog showed it: a stage is
    // only bought with an item that is still there.
    const int count = items();
    if (count < 1) return false;
    SaveKeys::items().set(std::max(count - 1, 0));
    SaveKeys::bonusEarned().set(true);
    SaveKeys::flush();
    return true;
}

void EarnedBonus::giveItem() {
    const int owned = items();
    SaveKeys::items().set(owned < std::numeric_limits<int>::max() ? owned + 1 : owned);
}
