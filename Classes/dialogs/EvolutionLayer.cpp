// The evolution dialog: the saved state moves to the new form as it opens,
// then the light show plays and the result card offers share and close.
#include "dialogs/EvolutionLayer.h"

#include "app/Events.h"
#include "dialogs/parts/DialogAds.h"
#include "dialogs/parts/DialogParts.h"
#include "app/GameManager.h"
#include "play/Progress.h"
#include "save/GameSettings.h"
#include "app/SoundManager.h"
#include "platform/GameLauncher.h"

#include "engine/actions/Actions.h"
#include "engine/app/Engine.h"
#include "engine/events/EventBus.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr engine::Color4 kBackdropColor{0, 0, 0, 255};
constexpr engine::Color4 kCardColor{30, 30, 30, 220};
constexpr engine::Size kPanelSize{580, 360};
constexpr float kPanelLeft = 30;
constexpr float kPanelBelowCentre = 100;

constexpr engine::Point kCloseOffset{270, 305};
constexpr engine::Point kPictureOffset{0, 60};
constexpr float kPictureScale = 0.7f;
constexpr engine::Point kProgressOffset{0, 294};
constexpr float kProgressFontSize = 38;
constexpr engine::Point kTitleOffset{0, 230};
constexpr float kTitleFontSize = 32;
constexpr engine::Point kMessageOffset{0, -170};
constexpr float kMessageFontSize = 25;
constexpr engine::Point kShareOffset{0, -280};
constexpr float kShareButtonSpacing = 30;

// The light show: the backdrop flashes four times behind the old image, goes
// dark at 5 s, the new form appears at 6 s and the card at 8 s.
constexpr float kFlashLead = 0.2f;
constexpr float kFlashGaps[] = {0.3f, 0.3f, 0.2f, 0.2f};
constexpr float kFlashSeconds = 0.5f;
// With reduced flashing the backdrop rises once to this opacity and falls
// again over the span the four flashes take.
constexpr std::uint8_t kGentlePeak = 192;
constexpr float kDarkAt = 5.0f;
constexpr float kNewFormAfterDark = 1.0f;
constexpr float kCardAfterNewForm = 2.0f;

// The reveal at 6 s: the new form a little larger than life, a glow rising
// behind it and sparkles drifting up round it, all fading in and out
// slowly, so nothing flashes more than the backdrop already has.
constexpr float kRevealScale = 1.2f;
constexpr std::uint8_t kGlowOpacity = 210;
constexpr float kGlowFadeIn = 0.6f;
constexpr float kGlowSwell = 1.0f;  // one slow swell, then back, again and again
constexpr float kGlowSwellScale = 1.08f;
struct RisingSparkle {
    engine::Point from;  // from the picture's centre, in its own units
    float after;         // seconds after the new form appears
    float rise;
};
constexpr RisingSparkle kSparkles[] = {
    {{-78, -40}, 0.0f, 150}, {{64, -58}, 0.15f, 170}, {{-20, -86}, 0.3f, 190}, {{92, -12}, 0.45f, 140},
    {{-104, 14}, 0.6f, 160}, {{30, -30}, 0.75f, 180}, {{-52, 36}, 0.9f, 120},  {{70, 40}, 1.05f, 130},
};
constexpr float kSparkleRise = 1.4f;
constexpr float kSparkleFadeIn = 0.35f;
constexpr float kSparkleHold = 0.6f;
constexpr float kSparkleFadeOut = 0.45f;

void showRestImage(engine::Sprite& sprite, int form) {
    sprite.setFrame(engine::Engine::current().textures().frameOfFile(GameManager::characterName(0, form)));
}

}  // namespace

std::unique_ptr<EvolutionLayer> EvolutionLayer::create() {
    std::unique_ptr<EvolutionLayer> layer(new EvolutionLayer());
    if (!layer->init()) return nullptr;
    return layer;
}

bool EvolutionLayer::init() {
    setVisible(false);
    storys_ = GameManager::loadList(GameManager::kStoryListFormat);

    backdrop_ = addChild(std::make_unique<engine::ColorLayer>(kBackdropColor));
    oldImage_ = addChild(std::make_unique<engine::Sprite>());
    oldImage_->setPosition(GameManager::centerCharacter());
    newImage_ = addChild(std::make_unique<engine::Sprite>());
    newImage_->setPosition(GameManager::centerCharacter());
    newImage_->setScale(kRevealScale);
    revealGlow_ = newImage_->addChild(engine::Sprite::fromFrameName("evolution_glow.png"), -1);
    for (std::size_t i = 0; i < std::size(kSparkles); ++i) {
        revealSparkles_.push_back(newImage_->addChild(engine::Sprite::fromFrameName("evolution_sparkle.png"), 1));
    }
    card_ = addChild(std::make_unique<engine::ColorLayer>(kCardColor));
    buildCard();
    return true;
}

void EvolutionLayer::buildCard() {
    auto onButton = [this](engine::Button& sender) { menuCallBack(sender); };

    parts::addCard(*card_, "popup_m.png");
    engine::ColorLayer* panel = parts::addPanel(*card_, kPanelSize, kPanelLeft, kPanelBelowCentre);
    // The stage picture covers the panel: it carries on the card's border
    // where the panel lies over it, and sets the new form in a glow.
    auto stage = engine::Sprite::fromFrameName("evolution_stage.png");
    stage->setPosition(kPanelSize.width / 2, kPanelSize.height / 2);
    panel->addChild(std::move(stage));

    closeMenu_ = parts::addButtonMenu(*card_, "pb_close.png", kCloseTag, parts::fromCentre(kCloseOffset), onButton);

    cardPicture_ = card_->addChild(std::make_unique<engine::Sprite>());
    cardPicture_->setPosition(parts::fromCentre(kPictureOffset));
    cardPicture_->setScale(kPictureScale);

    progressLabel_ = card_->addChild(
        std::make_unique<engine::Label>(GameManager::evolutionAvg(), GameManager::font(), kProgressFontSize));
    progressLabel_->setPosition(parts::fromCentre(kProgressOffset));
    progressLabel_->setTextColor(GameManager::fontColor());

    titleLabel_ = card_->addChild(std::make_unique<engine::Label>("", GameManager::font(), kTitleFontSize));
    titleLabel_->setPosition(parts::fromCentre(kTitleOffset));
    titleLabel_->setTextColor(GameManager::menuFontColor());

    const engine::Value words = GameManager::loadList(GameManager::kWordListFormat);
    auto* message = card_->addChild(std::make_unique<engine::Label>(
        words["Evolution"].asString(), GameManager::font(), kMessageFontSize, engine::Size{}, engine::HAlign::center,
        engine::VAlign::center));
    message->setPosition(parts::fromCentre(kMessageOffset));
    message->setTextColor(GameManager::fontColor());

    shareMenu_ = card_->addChild(std::make_unique<engine::Menu>());
    shareMenu_->setPosition(parts::fromCentre(kShareOffset));
    char shareFrame[64];
    std::snprintf(shareFrame, sizeof shareFrame, "pb_s_%s.png", "twitter");
    shareMenu_->addChild(parts::tintedButton(shareFrame, onButton), 0, kShareTag);
    shareMenu_->alignHorizontally(kShareButtonSpacing);
}

void EvolutionLayer::open(int form) {
    hideAdsUnderDialog();

    setVisible(true);
    backdrop_->setVisible(false);
    card_->setVisible(false);

    const int oldForm = Progress::form();
    showRestImage(*oldImage_, oldForm);
    oldImage_->setVisible(true);
    showRestImage(*newImage_, form);
    newImage_->setVisible(false);
    prepareReveal();
    showRestImage(*cardPicture_, form);

    // The game advances as the dialog opens; the progress then counts the new
    // form, and a form reached before is not counted twice.
    Progress::enterForm(form);
    progressLabel_->setText(GameManager::evolutionAvg());
    titleLabel_->setText(storys_[std::to_string(form)]["Title"].asString());

    SoundManager::playEvolution();

    backdrop_->stopAllActions();
    backdrop_->run(GameSettings::current().values().reducedFlashing ? gentleFade() : flashes());

    stopAllActions();
    run(engine::sequence(engine::delay(kDarkAt), engine::callback([this] { actionPreBefore(); }),
                         engine::delay(kNewFormAfterDark), engine::callback([this] { actionBefore(); }),
                         engine::delay(kCardAfterNewForm), engine::callback([this] { actionEnd(); })));
}

engine::ActionPtr EvolutionLayer::flashes() {
    std::vector<engine::ActionPtr> steps;
    steps.push_back(engine::delay(kFlashLead));
    for (float gap : kFlashGaps) {
        steps.push_back(engine::delay(gap));
        steps.push_back(engine::blink(kFlashSeconds, 1));
    }
    return engine::sequence(std::move(steps));
}

engine::ActionPtr EvolutionLayer::gentleFade() {
    // From where the first flash starts to where the last one ends, so the
    // rest of the show keeps its moments.
    float start = kFlashLead + kFlashGaps[0];
    float span = kFlashSeconds;
    for (std::size_t i = 1; i < std::size(kFlashGaps); ++i) span += kFlashGaps[i] + kFlashSeconds;
    // The fade runs on the backdrop and ends with it, so it may hold it.
    engine::ColorLayer* backdrop = backdrop_;
    return engine::sequence(engine::delay(start), engine::callback([backdrop] {
                                backdrop->setOpacity(0);
                                backdrop->setVisible(true);
                            }),
                            engine::fadeTo(span / 2, kGentlePeak), engine::fadeTo(span / 2, 0),
                            engine::callback([backdrop] {
                                backdrop->setVisible(false);
                                backdrop->setOpacity(255);
                            }));
}

void EvolutionLayer::actionPreBefore() { backdrop_->setVisible(true); }

void EvolutionLayer::actionBefore() {
    SoundManager::playEvolutionEnd();
    oldImage_->setVisible(false);
    newImage_->setVisible(true);
    startReveal();
}

void EvolutionLayer::prepareReveal() {
    const engine::Size picture = newImage_->contentSize();
    const engine::Point centre{picture.width / 2, picture.height / 2};
    revealGlow_->stopAllActions();
    revealGlow_->setPosition(centre);
    revealGlow_->setOpacity(0);
    revealGlow_->setScale(1.0f);
    for (std::size_t i = 0; i < revealSparkles_.size(); ++i) {
        engine::Sprite* sparkle = revealSparkles_[i];
        sparkle->stopAllActions();
        sparkle->setPosition(centre + kSparkles[i].from);
        sparkle->setOpacity(0);
    }
}

void EvolutionLayer::startReveal() {
    revealGlow_->run(engine::sequence(engine::fadeTo(kGlowFadeIn, kGlowOpacity),
                                      engine::repeatForever(engine::sequence(engine::scaleTo(kGlowSwell, kGlowSwellScale),
                                                                             engine::scaleTo(kGlowSwell, 1.0f)))));
    for (std::size_t i = 0; i < revealSparkles_.size(); ++i) {
        engine::Sprite* sparkle = revealSparkles_[i];
        const engine::Point top = sparkle->position() + engine::Point{0, kSparkles[i].rise};
        sparkle->run(engine::sequence(
            engine::delay(kSparkles[i].after),
            engine::parallel(engine::moveTo(kSparkleRise, top),
                             engine::sequence(engine::fadeIn(kSparkleFadeIn), engine::delay(kSparkleHold),
                                              engine::fadeOut(kSparkleFadeOut)))));
    }
}

void EvolutionLayer::actionEnd() {
    hideAdsUnderDialog();
    backdrop_->setVisible(false);
    newImage_->setVisible(false);
    prepareReveal();
    card_->setVisible(true);
}

void EvolutionLayer::menuCallBack(engine::Button& sender) {
    SoundManager::playButton();
    switch (sender.tag()) {
        case kCloseTag:
            run(engine::sequence(engine::hide(), engine::callback([this] { actionClose(); })));
            break;
        case kShareTag: {
            const engine::Value words = GameManager::loadList(GameManager::kWordListFormat);
            const std::string text = words["Twitter"].asString() + "\n";
            GameLauncher::twitter(text.c_str(), true, Progress::form());
            break;
        }
        default:
            break;
    }
}

void EvolutionLayer::actionClose() { engine::Engine::current().events().post(Events::closeEvolution); }
