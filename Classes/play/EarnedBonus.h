// A bonus stage earned and waiting to start ("OEDS"), and the items that buy
// one ("OXAS"). A finished share or a spent item earns the stage; the main
// scene starts it on its next idle frame and takes the flag back. The flag is
// saved, so a share finished while the game is closing still counts.
//
//   if (EarnedBonus::spendItem()) closeDialog();   // the item dialog
//   if (EarnedBonus::isEarned()) startBonusStage();
#pragma once

class EarnedBonus {
public:
    EarnedBonus() = delete;

    static bool isEarned();
    // Earns a bonus stage and flushes (a finished share's callback runs it on
    // the game's thread).
    static void earn();
    // The stage starts: the flag goes back to false, flushed.
    static void take();

    // Items owned.
    static int items();
    // Spends one item for a bonus stage, if one is still owned; flushes.
    static bool spendItem();
    // One more item (the review's thanks), no flush: part of the caller's step.
    static void giveItem();
};
