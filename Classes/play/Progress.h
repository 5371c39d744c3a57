// The creature's way through its twelve forms, and the saved keys that hold
// it: the current form ("O7ES"), the experience gathered in it ("OUIK"), the
// doubling of every gain once an ending has been reached ("OXXX"), the forms
// reached ("OTYR_" + form), the stories shown in this playthrough ("OR12_" +
// form), the endings seen ("OEASR_" + form) and the final form the question
// chose ("O67X"). Scenes and dialogs ask it and tell it; each step that
// writes flushes once, after its last write.
//
//   Progress::gain(gain);                        // the creature has eaten
//   if (Progress::isEvolutionDue(goal)) ...      // the bar is full
//   Progress::enterForm(form + 1);               // the evolution dialog opens
#pragma once

#include "play/Forms.h"

#include "engine/storage/KeyValueStore.h"

#include <vector>

class Progress {
public:
    Progress() = delete;

    // After an ending every gain counts this many times.
    static constexpr float kGainAfterEnding = 2;

    static int form();
    static float experience();

    // ---- gains ----
    // `gain` as it counts: doubled once an ending has been reached.
    static float counted(float gain, bool endingReached);
    // Adds `gain`, doubled after an ending, to the experience and flushes.
    static void gain(float gain);

    // ---- the bar ----
    // Whether `experience` reaches `goal`: only its whole part counts, so
    // 99.9 of 100 is not yet due, and a goal of 0 is due at once.
    static bool isEvolutionDue(float experience, int goal);
    // The same for the saved experience.
    static bool isEvolutionDue(int goal);
    // The experience the bar shows against `goal`: never more than the goal.
    static float shownExperience(float experience, int goal);
    // How full the bar is, 0 to 100. A goal of 0 or less is reached at once
    // (see isEvolutionDue), so its bar is full.
    static float barPercentage(float experience, int goal);

    // ---- stories ----
    // Whether `form`'s story has been shown in this playthrough.
    static bool isStoryShown(int form);
    // Records that `form`'s story is being shown, and flushes.
    static void markStoryShown(int form);

    // ---- forms ----
    // Records that `form` has been reached (no flush: part of a larger step).
    static void markReached(int form);
    // How many of the twelve forms have been reached.
    static int reachedForms();
    static bool allFormsReached() { return reachedForms() == forms::kCount; }
    // What entering `form` writes, in this order: the form, no experience,
    // every food back. An evolution and an ending both enter a form so.
    static std::vector<engine::StoredEntry> enteringWrites(int form);
    // Enters `form` after an evolution: the form is reached and entered;
    // one flush.
    static void enterForm(int form);
    // The final form the question chose (0 before any choice).
    static int chosenFinalForm();

    // ---- the ending ----
    // What the ending of `finalForm` writes, in this order: the form reached,
    // its ending seen, every story unseen, every later gain doubled, then
    // form 1 entered (enteringWrites).
    static std::vector<engine::StoredEntry> endingWrites(int finalForm);
    // Writes them and flushes once.
    static void recordEnding(int finalForm);
};
