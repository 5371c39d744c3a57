// The evolution dialog. Opening it advances the game to the new form (form,
// experience, foods, form reached), then plays an 8 s light show of the old
// and new images and ends on a card with the new form's picture, title and
// progress, a share button and a close button that posts "CLOSEEVOLUTION".
//
//   EvolutionLayer* evolution = scene->addChild(EvolutionLayer::create(), 8);
//   evolution->open(form + 1);
#pragma once

#include "engine/actions/Action.h"
#include "engine/core/Value.h"
#include "engine/scene/Scene.h"

#include <memory>
#include <vector>

namespace engine {
class Button;
class ColorLayer;
class Label;
class Menu;
class Sprite;
}  // namespace engine

class EvolutionLayer : public engine::Layer {
public:
    // Tags of the card's buttons.
    static constexpr int kCloseTag = 0;
    static constexpr int kShareTag = 1;

    // Builds the dialog hidden; null when it cannot be built.
    static std::unique_ptr<EvolutionLayer> create();

    // Advances the saved state to `form` and plays the evolution.
    void open(int form);
    // Handler of the card's buttons.
    void menuCallBack(engine::Button& sender);

    // Inspection, for the main scene's tests and the tree dump.
    engine::ColorLayer* backdrop() const { return backdrop_; }
    engine::Sprite* oldImage() const { return oldImage_; }
    engine::Sprite* newImage() const { return newImage_; }
    engine::ColorLayer* card() const { return card_; }
    engine::Sprite* cardPicture() const { return cardPicture_; }
    engine::Label* progressLabel() const { return progressLabel_; }
    engine::Label* titleLabel() const { return titleLabel_; }
    engine::Menu* closeMenu() const { return closeMenu_; }
    engine::Menu* shareMenu() const { return shareMenu_; }

private:
    EvolutionLayer() = default;
    bool init();
    void buildCard();

    // The backdrop's show before it goes dark: four flashes, or with reduced
    // flashing one gentle fade over the same span.
    engine::ActionPtr flashes();
    engine::ActionPtr gentleFade();
    void actionPreBefore();
    void actionBefore();
    // The new form's glow and rising sparkles: set out hidden, then played.
    void prepareReveal();
    void startReveal();
    void actionEnd();
    void actionClose();

    engine::Value storys_;
    engine::ColorLayer* backdrop_ = nullptr;
    engine::Sprite* oldImage_ = nullptr;
    engine::Sprite* newImage_ = nullptr;
    engine::Sprite* revealGlow_ = nullptr;           // child of the new image, behind it
    std::vector<engine::Sprite*> revealSparkles_;    // children of the new image, before it
    engine::ColorLayer* card_ = nullptr;
    engine::Sprite* cardPicture_ = nullptr;
    engine::Label* progressLabel_ = nullptr;
    engine::Label* titleLabel_ = nullptr;
    engine::Menu* closeMenu_ = nullptr;
    engine::Menu* shareMenu_ = nullptr;
};
