// The creature: wandering, eating, the big-experience celebration and the walk
// to the centre. All runs play on the one sprite, so stopping its actions is
// enough to cut any run short.
#include "creature/CharacterLayer.h"

#include "app/Events.h"
#include "app/GameManager.h"
#include "app/SoundManager.h"
#include "play/Progress.h"
#include "play/WanderStep.h"

#include "engine/actions/Actions.h"
#include "engine/app/Engine.h"
#include "engine/core/Random.h"
#include "engine/events/EventBus.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"

#include <string>
#include <vector>

namespace {

// The bonus stage always dresses the creature in these images.
constexpr int kBonusForm = 13;

// Image variants of one form (see GameManager::characterName).
constexpr int kRestImage = 0;
constexpr int kStepImage = 1;
constexpr int kEatImage = 2;
constexpr int kJoyImage = 3;
constexpr int kJoyImage2 = 4;

// An idle creature starts a step on one frame in this many, on average.
constexpr std::uint32_t kWanderChance = 50;

constexpr float kWanderMoveSeconds = 2.0f;
constexpr float kWanderFrameSeconds = 2.0f;
// Two images of 2 s each, 4 times over, make 16 s of stepping, so it goes on long after the 2 s
// move.
constexpr int kWanderLoops = 4;

constexpr float kPreyFrameSeconds = 0.2f;
constexpr float kPreyPauseSeconds = 0.1f;
constexpr float kEatSeconds = 1.4f;
constexpr float kAfterEatSeconds = 0.1f;

constexpr float kJoyFirstSeconds = 0.3f;
constexpr float kJoySecondSeconds = 0.5f;

constexpr float kEvolutionWalkSeconds = 2.5f;
constexpr float kEvolutionFrameSeconds = 2.0f;
constexpr int kEvolutionLoops = 2;

std::uint32_t nextRandom() { return engine::Engine::current().random().next(); }

engine::SpriteFrame imageOf(int variant, int form) {
    return engine::Engine::current().textures().frameOfFile(GameManager::characterName(variant, form));
}

}  // namespace

// The caller owns the layer; a failed init destroys it and gives null.
std::unique_ptr<CharacterLayer> CharacterLayer::create() {
    std::unique_ptr<CharacterLayer> layer(new CharacterLayer());
    if (!layer->init()) return nullptr;
    return layer;
}

bool CharacterLayer::init() {
    state_ = kStateIdle;
    // No form has this number, so the first update sees a change and sets the picture and the
    // place.
    formNumber_ = -1;
    bonus_ = false;
    storys_ = GameManager::loadList(GameManager::kStoryListFormat);
    sprite_ = addChild(std::make_unique<engine::Sprite>());
    return sprite_ != nullptr;
}

// The flag is set before updates start, so the first picture already fits the stage.
void CharacterLayer::active(bool bonus) {
    bonus_ = bonus;
    startUpdate();
}

// Picks the form for the pictures only; formNumber_ goes on following Progress in the bonus stage.
int CharacterLayer::getStory() const { return bonus_ ? kBonusForm : formNumber_; }

// False while walking to food, celebrating or walking to the centre. The methods that start those
// runs don't test it themselves.
bool CharacterLayer::isPrey() const { return state_ == kStateIdle || state_ == kStateWandering; }

float CharacterLayer::getHeiht() const { return sprite_->contentSize().height; }

void CharacterLayer::update(float dt) {
    (void)dt;
    const int form = Progress::form();
    if (form != formNumber_) {
        formNumber_ = form;
        // changeCharacter cuts the current run together with its closing callback, so the state
        // has to be reset here.
        state_ = kStateIdle;
        changeCharacter();
    }
    // actionPrey sets the state to idle while the eating pictures still play; the tag holds back
    // wandering until that run is over.
    if (state_ == kStateIdle && sprite_->actionByTag(kPreyActionTag) == nullptr) moveCharacter();
}

void CharacterLayer::changeCharacter() {
    sprite_->stopAllActions();
    sprite_->setFrame(imageOf(kRestImage, getStory()));
    sprite_->setPosition(GameManager::randomPoint());
}

void CharacterLayer::moveCharacter() {
    // Each idle update costs one draw, also when no step follows, so a change here shifts all
    // later draws of a seeded run.
    if (nextRandom() % kWanderChance != 0) return;
    state_ = kStateWandering;

    const engine::Point target = nextWanderStep(*sprite_);

    sprite_->run(engine::sequence(
        engine::parallel(engine::moveTo(kWanderMoveSeconds, target), getMoveAnimate(kWanderFrameSeconds, kWanderLoops)),
        engine::callback([this] { actionMove(); })));
}

// The rest image comes last, so a full run ends standing. The pictures are fixed when the action
// is built.
engine::ActionPtr CharacterLayer::getMoveAnimate(float delay, int loops) const {
    std::vector<engine::SpriteFrame> frames{imageOf(kStepImage, getStory()), imageOf(kRestImage, getStory())};
    return engine::frameAnimation(std::move(frames), delay, loops);
}

engine::ActionPtr CharacterLayer::stillImage(int variant, float seconds) const {
    return engine::frameAnimation({imageOf(variant, getStory())}, seconds, 1);
}

void CharacterLayer::actionMove() {
    state_ = kStateIdle;
    sprite_->stopAllActions();
}

// Cuts whatever is running. With a duration of 1 s, actionPrey comes at 1.1 s, the eating picture
// holds until 2.5 s and the rest picture until 2.6 s.
void CharacterLayer::prey(float duration, float gain, engine::Point target) {
    sprite_->stopAllActions();
    state_ = kStateWalkingToFood;

    // The experience is granted as the walk starts, so a run cut short still counts.
    Progress::gain(gain);

    // Flipped only for a target to the right; one straight above or below leaves the picture
    // unflipped.
    sprite_->setFlippedX(target.x > sprite_->position().x);

    auto run = engine::sequence(
        engine::parallel(engine::moveTo(duration, target), getMoveAnimate(kPreyFrameSeconds, 1)),
        engine::delay(kPreyPauseSeconds), engine::callback([this] { actionPrey(); }),
        stillImage(kEatImage, kEatSeconds), stillImage(kRestImage, kAfterEatSeconds));
    // The tag must be on the whole sequence before it is handed over, since update looks for it.
    run->setTag(kPreyActionTag);
    sprite_->run(std::move(run));
}

// Runs on arrival, before the eating pictures. The state changes before the event is posted, so a
// listener that asks isPrey gets true.
void CharacterLayer::actionPrey() {
    state_ = kStateIdle;
    const std::string entry = bonus_ ? std::string("Bonus") : std::to_string(formNumber_);
    const std::string sound = storys_[entry]["Se"].asString();
    // An entry without a sound stays silent rather than asking for a folder.
    if (!sound.empty()) SoundManager::playEffect(sound);
    engine::Engine::current().events().post(bonus_ ? Events::endBonusPrey : Events::endPrey);
}

// The sound plays at the start and again after the first two pictures (0.6 s); three more of 0.5 s
// each bring the end event at 2.1 s.
void CharacterLayer::exp(int amount) {
    sprite_->stopAllActions();
    state_ = kStateCelebrating;

    Progress::gain(static_cast<float>(amount));

    // Taken once, so all five pictures show the same form.
    const int form = getStory();
    sprite_->run(engine::sequence(
        engine::callback([this] { actionExpSe(); }),
        engine::frameAnimation({imageOf(kJoyImage, form), imageOf(kJoyImage2, form)}, kJoyFirstSeconds, 1),
        engine::callback([this] { actionExpSe(); }),
        engine::frameAnimation({imageOf(kJoyImage, form), imageOf(kJoyImage2, form), imageOf(kRestImage, form)},
                               kJoySecondSeconds, 1),
        engine::callback([this] { actionExp(); })));
}

void CharacterLayer::actionExpSe() { SoundManager::playExpBig(); }

void CharacterLayer::actionExp() {
    state_ = kStateIdle;
    engine::Engine::current().events().post(Events::endExpBig);
}

void CharacterLayer::evolution() {
    sprite_->stopAllActions();
    state_ = kStateWalkingToCentre;

    sprite_->setFlippedX(GameManager::center().x > sprite_->position().x);
    // Runs apart from the walk because its two images of 2 s, twice over, last 8 s; joined in
    // parallel they would hold the end callback back past the 2.5 s walk.
    sprite_->run(getMoveAnimate(kEvolutionFrameSeconds, kEvolutionLoops));
    sprite_->run(engine::sequence(engine::moveTo(kEvolutionWalkSeconds, GameManager::centerCharacter()),
                                  engine::callback([this] { actionEvolution(); })));
}

void CharacterLayer::actionEvolution() {
    // Also cuts the step animation short; at 2.5 s it shows the rest image.
    sprite_->stopAllActions();
    state_ = kStateIdle;
    engine::Engine::current().events().post(Events::endEvolution);
}
