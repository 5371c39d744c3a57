// What the main scene starts on an idle frame (no dialog, animation or scene
// change running): the first due of a form's unseen story, a pending
// evolution, an earned bonus stage and the ad dialog after three menu visits.
// A pure function of the state it reads, so the order is easy to see and test.
//
//   switch (IdleDecision::decide({storyShown, evolutionPending, bonusEarned, adCounter, serverCheck})) { ... }
#pragma once

class IdleDecision {
public:
    IdleDecision() = delete;

    enum class Case { none, story, evolution, bonusStage, adDialog };

    struct Inputs {
        bool storyShown = true;         // the current form's story has been shown
        bool evolutionPending = false;  // the experience bar is full
        bool bonusEarned = false;       // a bonus stage waits to start
        int menuVisits = 0;             // dialogs closed after being opened from the menu
        int serverCheck = 0;            // the saved server answer; only 0 allows the ad dialog
    };

    // The ad dialog follows this many counted menu visits.
    static constexpr int kVisitsBeforeAd = 3;

    static Case decide(const Inputs& inputs);
};
