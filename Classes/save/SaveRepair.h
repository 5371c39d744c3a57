// Puts every stored value the game knows back within its key's type and
// range before anything reads the store: a form of 2147483648, experience
// that is no number or a time in the year 292 billion would otherwise break
// play for good (a black screen, a creature that never evolves, overflowing
// sums). One log line per repaired key; keys the game does not know are left
// as they are. A store past its first run that has lost a key whose absence
// would read otherwise than the key's first-run value gets that value back.
#pragma once

class SaveRepair {
public:
    SaveRepair() = delete;

    // Repairs and flushes; the number of keys repaired.
    static int repairStoredValues();
    // In a store whose first-run marker is set, writes the first-run value of
    // every key the game reads that is absent and would read otherwise than
    // that value (a form reads 0, where every store past its first run holds
    // one of 1..12; form 1 reads as never reached), with one log line each,
    // and flushes. A key whose absence reads as its first-run value stays
    // absent, and a store without the marker is the first-run step's to fill.
    // The number of keys written.
    static int restoreLostFirstRunValues();
};
