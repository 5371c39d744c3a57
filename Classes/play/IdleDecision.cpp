// The order of the idle-frame cases: story, evolution, bonus stage, ad dialog.
#include "play/IdleDecision.h"

IdleDecision::Case IdleDecision::decide(const Inputs& inputs) {
    if (!inputs.storyShown) return Case::story;
    if (inputs.evolutionPending) return Case::evolution;
    if (inputs.bonusEarned) return Case::bonusStage;
    if (inputs.menuVisits >= kVisitsBeforeAd && inputs.serverCheck == 0) return Case::adDialog;
    return Case::none;
}
