// The forms, the experience and the ending, over their saved keys.
#include "play/Progress.h"

#include "play/FoodReturns.h"
#include "save/SaveKeys.h"

float Progress::counted(float gain, bool endingReached) { return endingReached ? gain * kGainAfterEnding : gain; }

int Progress::form() { return SaveKeys::form().get(); }

float Progress::experience() { return SaveKeys::experience().get(); }

void Progress::gain(float gain) {
    SaveKeys::experience().set(experience() + counted(gain, SaveKeys::endingReached().get()));
    SaveKeys::flush();
}

// The whole part of a non-negative experience reaches an integer goal exactly
// when the experience itself does; comparing in double keeps that true for
// any goal and any stored experience, where turning a huge one into an int
// would not even be defined.
bool Progress::isEvolutionDue(float experience, int goal) { return static_cast<double>(experience) >= goal; }

bool Progress::isEvolutionDue(int goal) { return isEvolutionDue(experience(), goal); }

float Progress::shownExperience(float experience, int goal) {
    const float most = static_cast<float>(goal);
    return experience > most ? most : experience;
}

float Progress::barPercentage(float experience, int goal) {
    if (goal <= 0) return 100.0f;
    return shownExperience(experience, goal) / static_cast<float>(goal) * 100.0f;
}

bool Progress::isStoryShown(int form) { return SaveKeys::storyShown(form).get(); }

void Progress::markStoryShown(int form) {
    SaveKeys::storyShown(form).set(true);
    SaveKeys::flush();
}

void Progress::markReached(int form) {
    // Only the twelve forms count; anything else would leave a stray key.
    if (form >= forms::kFirst && form <= forms::kCount) SaveKeys::formReached(form).set(true);
}

int Progress::reachedForms() {
    int reached = 0;
    for (int form = forms::kFirst; form <= forms::kCount; ++form)
        if (SaveKeys::formReached(form).get()) ++reached;
    return reached;
}

std::vector<engine::StoredEntry> Progress::enteringWrites(int form) {
    std::vector<engine::StoredEntry> writes{SaveKeys::form().with(form), SaveKeys::experience().with(0.0f)};
    for (const engine::StoredEntry& food : FoodReturns::allBackWrites()) writes.push_back(food);
    return writes;
}

void Progress::enterForm(int form) {
    markReached(form);
    for (const engine::StoredEntry& write : enteringWrites(form)) SaveKeys::write(write);
    SaveKeys::flush();
}

int Progress::chosenFinalForm() { return SaveKeys::chosenFinalForm().get(); }

std::vector<engine::StoredEntry> Progress::endingWrites(int finalForm) {
    std::vector<engine::StoredEntry> writes;
    writes.push_back(SaveKeys::formReached(finalForm).with(true));
    writes.push_back(SaveKeys::endingSeen(finalForm).with(true));
    for (int form = forms::kFirst; form <= forms::kCount; ++form) writes.push_back(SaveKeys::storyShown(form).with(false));
    writes.push_back(SaveKeys::endingReached().with(true));
    for (const engine::StoredEntry& write : enteringWrites(forms::kFirst)) writes.push_back(write);
    return writes;
}

void Progress::recordEnding(int finalForm) {
    for (const engine::StoredEntry& write : endingWrites(finalForm)) SaveKeys::write(write);
    SaveKeys::flush();
}
