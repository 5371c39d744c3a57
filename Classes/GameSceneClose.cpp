// What the main scene does when a dialog, one of the creature's runs or the
// bonus stage announces its end: chain the next dialog, or return to play and
// count the menu visits that lead to the ad dialog.
#include "GameScene.h"

#include "CharacterLayer.h"
#include "EndingLayer.h"
#include "EvolutionLayer.h"
#include "SaveKeys.h"
#include "SelectLayer.h"
#include "SoundManager.h"

#include "engine/core/Log.h"

#include <string>

namespace {
constexpr int kQuestionForm = 9;
constexpr int kFirstChoice = 10;
constexpr int kLastChoice = 12;
}  // namespace

void GameScene::observerEndPrey() { evolutionPending_ = isEvolution(); }

void GameScene::observerEndExpBig() {
    evolutionPending_ = isEvolution();
    if (!evolutionPending_) menuEnabledTrue();
}

void GameScene::observerEndEvolution() {
    character_->setVisible(false);
    if (form_ < kQuestionForm) {
        evolution_->open(form_ + 1);
    } else if (form_ == kQuestionForm) {
        select_->open();
    } else {
        ending_->open(false);
    }
}

void GameScene::observerCloseStory() {
    foodContainer_->setVisible(true);
    character_->setVisible(true);
    busy_ = false;
    menuEnabledTrue();
}

void GameScene::observerCloseEvolution() {
    form_ = SaveKeys::form().get();
    updateBackgroundAndBgm();
    observerCloseStory();
}

void GameScene::observerCloseSelect() {
    const int chosen = SaveKeys::chosenFinalForm().get();
    if (chosen < kFirstChoice || chosen > kLastChoice) {
        // The question always saves a final form; should none be saved all
        // the same, it is asked again rather than evolving into no form.
        engine::logLine("GameScene: the question closed without a final form (O67X = " + std::to_string(chosen) +
                        "); it is asked again");
        select_->open();
        return;
    }
    evolution_->open(chosen);
}

void GameScene::observerCloseEnding() { observerCloseEvolution(); }

void GameScene::countMenuVisit() {
    if (openedFromMenu_) ++adCounter_;
    openedFromMenu_ = false;
}

void GameScene::observerCloseMenu() {
    countMenuVisit();
    busy_ = false;
    menuEnabledTrue();
}

void GameScene::observerCloseItem() { observerCloseMenu(); }
void GameScene::observerCloseBook() { observerCloseMenu(); }
void GameScene::observerCloseAgreement() { observerCloseMenu(); }
void GameScene::observerCloseHelp() { observerCloseMenu(); }

void GameScene::observerCloseNews() {
    countMenuVisit();
    observerCloseStory();
}

// The album is only reached through the menu, so its close counts as a visit.
void GameScene::observerCloseAlbum() {
    countMenuVisit();
    observerCloseStory();
}

void GameScene::observerCloseAd() {
    busy_ = false;
    menuEnabledTrue();
}

void GameScene::observerCloseShare() { observerCloseAd(); }
void GameScene::observerCloseReview() { observerCloseAd(); }

void GameScene::observerCloseAlbumNarration() { SoundManager::playMusic(formEntry()["Bgm"].asString()); }

void GameScene::observerPopBonus() {
    busy_ = false;
    evolutionPending_ = isEvolution();
    if (!evolutionPending_) updateBackgroundAndBgm();
}
