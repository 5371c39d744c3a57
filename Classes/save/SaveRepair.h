// Puts every stored value the game knows back within its key's type and
// range before anything reads the store: a form of 2147483648, experience
// that is no number or a time in the year 292 billion would otherwise break
// play for good (a black screen, a creature that never evolves, overflowing
// sums). One log line per repaired key; keys the game does not know are left
// as they are.
#pragma once

class SaveRepair {
public:
    SaveRepair() = delete;

    // Repairs and flushes; the number of keys repaired.
    static int repairStoredValues();
};
