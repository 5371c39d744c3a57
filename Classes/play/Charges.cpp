// Counting, spending and pulling back the charges.
#include "play/Charges.h"

#include "save/SaveKeys.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

// Counts the ready charges, spends one, and mends saved times that lie too far ahead. Counting and
// spending both run pullBack first, so they judge times already within reach. All state lives in
// the saved keys: one time per charge, plus the last recovery handed out, to which a new one is
// chained.
static_assert(Charges::kCount == SaveKeys::kCharges);

Charges::State Charges::look(engine::UnixTime now) {
    pullBack(now);
    State state;
    std::optional<engine::Seconds> smallest;
    for (int i = 0; i < kCount; ++i) {
        const engine::UnixTime t = SaveKeys::chargeTime(i).get();
        if (t < now) {
            ++state.ready;
        } else if (!smallest || t - now < *smallest) {
            smallest = t - now;
        }
    }
    if (smallest && *smallest >= engine::Seconds{1}) state.countdown = smallest;
    return state;
}

Charges::Spending Charges::spend(engine::UnixTime now) {
    pullBack(now);
    Spending spending;
    // With now at 10000 and the last recovery at 12000 the new one is 15600; with the last at 8000
    // it is 13600.
    spending.recovery = std::max(now, SaveKeys::lastChargeRecovery().get()) + kRecovery;
    for (int i = 0; i < kCount; ++i) {
        if (SaveKeys::chargeTime(i).get() >= now) continue;
        if (!spending.spent) {
            SaveKeys::chargeTime(i).set(spending.recovery);
            SaveKeys::lastChargeRecovery().set(spending.recovery);
            SaveKeys::flush();
            spending.spent = true;
        } else {
            spending.otherReady = true;
        }
    }
    return spending;
}

void Charges::pullBack(engine::UnixTime now) {
    std::vector<std::pair<engine::UnixTime, int>> pending;
    for (int i = 0; i < kCount; ++i) {
        const engine::UnixTime t = SaveKeys::chargeTime(i).get();
        if (t >= now) pending.emplace_back(t, i);
    }
    std::sort(pending.begin(), pending.end());
    bool moved = false;
    for (std::size_t k = 0; k < pending.size(); ++k) {
        // After sorting, k = 0 is the earliest: two pending times both five hours ahead become now
        // + 3600 and now + 7200.
        const engine::UnixTime latest = now + kRecovery * static_cast<std::int64_t>(k + 1);
        if (pending[k].first > latest) {
            SaveKeys::chargeTime(pending[k].second).set(latest);
            moved = true;
        }
    }
    // With nothing pending this is now itself, so no leftover recovery delays the next spend.
    const engine::UnixTime latestChain = now + kRecovery * static_cast<std::int64_t>(pending.size());
    if (SaveKeys::lastChargeRecovery().get() > latestChain) {
        SaveKeys::lastChargeRecovery().set(latestChain);
        moved = true;
    }
    if (moved) SaveKeys::flush();
}
