// The three big-experience charges. A charge is ready while its saved time
// ("QXCF" + charge) is before now; spending the first ready one gives it a
// recovery one hour after the later of now and the recovery handed out last
// ("QA2W"), so spent charges come back one after another, an hour apart,
// also while the game is closed.
//
// A clock set back can leave recoveries further ahead than the chain could
// ever reach; they are pulled back no further than needed, keeping the hour
// between them, before the charges are counted or spent.
//
//   const Charges::State state = Charges::look(now);   // every frame
//   const Charges::Spending spent = Charges::spend(now);  // the button
#pragma once

#include "engine/core/Time.h"

#include <optional>

class Charges {
public:
    Charges() = delete;

    static constexpr int kCount = 3;
    // A spent charge recovers this long after the later of its spending and
    // the previous charge's recovery.
    static constexpr engine::Seconds kRecovery{3600};

    struct State {
        int ready = 0;
        // How long until the next charge is back: none while every charge is
        // ready, or in its last second (it is back with the next one).
        std::optional<engine::Seconds> countdown;
    };
    // The charges at `now`, after pulling back what a clock set back left
    // out of reach (saved and flushed only when something moved).
    static State look(engine::UnixTime now);

    struct Spending {
        bool spent = false;          // false: no charge was ready, nothing changed
        engine::UnixTime recovery;   // when the spent charge is back
        bool otherReady = false;     // another charge is still ready
    };
    // Spends the first ready charge at `now` and flushes.
    static Spending spend(engine::UnixTime now);

    // Pulls pending recoveries that only a clock set back can explain back
    // into the chain's reach: the k-th pending charge in recovery order is
    // back by now + (k + 1) hours, and "QA2W" no later than the last of them.
    // Flushes when anything moved.
    static void pullBack(engine::UnixTime now);
};
