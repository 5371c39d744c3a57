// What the main scene does when a dialog, one of the creature's runs or the
// bonus stage announces its end. Most dialog closes differ only in a few
// steps, so they are one table of policies; the ends that chain another
// dialog or decide on the evolution are functions of their own.
#include "scenes/GameScene.h"

#include "app/Events.h"
#include "creature/CharacterLayer.h"
#include "dialogs/EndingLayer.h"
#include "dialogs/EvolutionLayer.h"
#include "dialogs/SelectLayer.h"
#include "app/SoundManager.h"
#include "play/Progress.h"

#include "engine/core/Log.h"

#include <array>
#include <span>
#include <string>

// What one dialog's close event makes the scene do, in this order: count the
// menu visit, reload the form with its background and music, restart the
// form's music, show the food and the creature, return to play (busy
// cleared, commands enabled).
struct GameScene::ClosePolicy {
    engine::EventName<void> event;
    bool countsMenuVisit;
    bool reloadsForm;
    bool restartsMusic;
    bool showsPlay;
    bool returnsToPlay;
};

std::span<const GameScene::ClosePolicy> GameScene::closePolicies() {
    static constexpr auto kClosePolicies = std::to_array<ClosePolicy>({
        // event                  visit  form   music  play   return
        {Events::closeStory,            false, false, false, true,  true},
        {Events::closeEvolution,        false, true,  false, true,  true},
        {Events::closeEnding,           false, true,  false, true,  true},
        {Events::closeMenu,             true,  false, false, false, true},
        {Events::closeItem,             true,  false, false, false, true},
        {Events::closeBook,             true,  false, false, false, true},
        {Events::closeAgreement,        true,  false, false, false, true},
        {Events::closeHelp,             true,  false, false, false, true},
        {Events::closeNews,             true,  false, false, true,  true},
        // The album is only reached through the menu, so its close counts as a visit.
        {Events::closeAlbum,            true,  false, false, true,  true},
        {Events::closeAd,               false, false, false, false, true},
        {Events::closeShare,            false, false, false, false, true},
        {Events::closeReview,           false, false, false, false, true},
        // The album's narration stopped the music.
        {Events::closeAlbumNarration,   false, false, true,  false, false},
    });
    return kClosePolicies;
}

void GameScene::registerCloseListeners() {
    for (const ClosePolicy& policy : closePolicies()) {
        listen(policy.event, [this, &policy](const engine::Event&) { onClose(policy); });
        ++listenerCount_;
    }
}

void GameScene::onClose(const ClosePolicy& policy) {
    if (policy.countsMenuVisit) {
        if (openedFromMenu_) ++adCounter_;
        openedFromMenu_ = false;
    }
    if (policy.reloadsForm) {
        form_ = Progress::form();
        updateBackgroundAndBgm();
    }
    if (policy.restartsMusic) SoundManager::playMusic(formEntry()["Bgm"].asString());
    if (policy.showsPlay) showPlay();
    if (policy.returnsToPlay) returnToPlay();
}

void GameScene::showPlay() {
    foodContainer_->setVisible(true);
    character_->setVisible(true);
}

void GameScene::returnToPlay() {
    busy_ = false;
    menuEnabledTrue();
}

void GameScene::observerEndPrey() { evolutionPending_ = isEvolution(); }

void GameScene::observerEndExpBig() {
    evolutionPending_ = isEvolution();
    if (!evolutionPending_) menuEnabledTrue();
}

void GameScene::observerEndEvolution() {
    character_->setVisible(false);
    if (form_ < forms::kQuestion) {
        dialog<EvolutionLayer>()->open(form_ + 1);
    } else if (form_ == forms::kQuestion) {
        dialog<SelectLayer>()->open();
    } else {
        dialog<EndingLayer>()->open(false);
    }
}

void GameScene::observerCloseSelect() {
    const int chosen = Progress::chosenFinalForm();
    if (chosen < forms::kFirstFinal || chosen > forms::kLastFinal) {
        // The question always saves a final form; should none be saved all
        // the same, it is asked again rather than evolving into no form.
        engine::logLine("GameScene: the question closed without a final form (O67X = " + std::to_string(chosen) +
                        "); it is asked again");
        dialog<SelectLayer>()->open();
        return;
    }
    dialog<EvolutionLayer>()->open(chosen);
}

void GameScene::observerPopBonus() {
    busy_ = false;
    evolutionPending_ = isEvolution();
    if (!evolutionPending_) updateBackgroundAndBgm();
}
