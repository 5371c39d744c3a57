// The narration layer: one text scrolled from below the screen to above it at
// a fixed speed, the picture sequence of each kind of narration around it,
// and one close path shared by the end of the sequence and the skip button.
#include "dialogs/NarrationLayer.h"

#include "app/Events.h"
#include "dialogs/parts/DialogAds.h"
#include "dialogs/parts/DialogParts.h"
#include "app/GameManager.h"
#include "app/SoundManager.h"

#include "engine/actions/Actions.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/events/EventBus.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"

#include <string>

namespace {


// Every ending picture has the size of the first one, which the sprite is
// made from.
constexpr const char* kFirstPicture = "Images/ending_scene/bg_end01.png";
constexpr const char* kGrandPicture = "Images/ending_scene/bg_end04.png";
constexpr const char* kGrandSecondPicture = "Images/ending_scene/bg_end04_2.png";

constexpr float kTextSize = 30;
constexpr float kTextStartHeight = 100;
constexpr engine::Color3 kTextColor{255, 255, 255};
// The skip button sits in the top right corner, above the text.
constexpr float kSkipFromRight = 70;
constexpr float kSkipFromTop = 50;
constexpr int kSkipZ = 1;
constexpr float kSkipFadeSeconds = 1.0f;

// The ending sequences, in seconds: the picture dims in under the text,
// comes up fully once the text has gone, stays, and fades away.
constexpr std::uint8_t kDimmedOpacity = 60;
constexpr float kDimInSeconds = 1.0f;
constexpr float kBeforeScrollSeconds = 1.0f;
constexpr float kFullInSeconds = 3.0f;
constexpr float kFullHoldSeconds = 4.0f;
constexpr float kFadeAwaySeconds = 1.0f;
constexpr float kAfterEndingSeconds = 3.0f;
// The grand ending's second picture.
constexpr float kSecondInSeconds = 1.0f;
constexpr float kSecondHoldSeconds = 5.0f;
constexpr float kSecondOutSeconds = 1.0f;
constexpr float kSecondAfterSeconds = 1.0f;

}  // namespace

NarrationLayer::NarrationLayer() : engine::ColorLayer(kColor) {}

std::unique_ptr<NarrationLayer> NarrationLayer::create() {
    std::unique_ptr<NarrationLayer> layer(new NarrationLayer());
    if (!layer->init()) return nullptr;
    return layer;
}

bool NarrationLayer::init() {
    setVisible(false);
    narrations_ = GameManager::loadList(GameManager::kNarrationListFormat);

    auto picture = engine::Sprite::fromFile(kFirstPicture);
    if (!picture) return false;
    picture->setPosition(GameManager::center());
    picture->setOpacity(0);
    picture_ = addChild(std::move(picture));

    label_ = addChild(std::make_unique<engine::Label>("", GameManager::font(), kTextSize,
                                                      engine::Size{kTextWidth, kTextStartHeight}, engine::HAlign::left,
                                                      engine::VAlign::top));
    label_->setPosition(GameManager::center());
    label_->setTextColor(kTextColor);

    auto skip = std::make_unique<engine::Menu>();
    skip->setPosition(GameManager::width() - kSkipFromRight, GameManager::height() - kSkipFromTop);
    skip->setOpacity(0);
    skip->addChild(parts::tintedButton("skip.png", [this](engine::Button& sender) { menuCallBack(sender); }), 0,
                   kSkipTag);
    skipMenu_ = addChild(std::move(skip), kSkipZ);

    listen(Events::openNarration, [this](const engine::Event& event) { observerOpenNarration(event); });
    listen(Events::openAlbumNarration, [this](const engine::Event& event) { observerOpenAlbumNarration(event); });
    return true;
}

std::string NarrationLayer::pictureFor(const std::string& name) {
    if (name == kOpening) return "";
    if (name == kGrandEnding) return kGrandPicture;
    if (name == "10") return kFirstPicture;
    if (name == "11") return "Images/ending_scene/bg_end02.png";
    return "Images/ending_scene/bg_end03.png";
}

float NarrationLayer::scrollSeconds(float textHeight) {
    return (textHeight + GameManager::height()) / kScrollPointsPerSecond;
}

void NarrationLayer::observerOpenNarration(const engine::Event& event) { observerOpenNarrationMain(event, false); }

void NarrationLayer::observerOpenAlbumNarration(const engine::Event& event) {
    observerOpenNarrationMain(event, true);
}

void NarrationLayer::observerOpenNarrationMain(const engine::Event& event, bool album) {
    album_ = album;
    hideAdsUnderDialog();
    // Whatever an earlier narration still had running ends here.
    stopAllActions();
    picture_->stopAllActions();
    label_->stopAllActions();

    const bool named = std::holds_alternative<std::string>(event.payload());
    name_ = named ? event.stringValue() : std::string();
    const engine::Value& entry = narrations_[name_];
    if (!named || !entry.isDictionary()) {
        // Nothing to tell: close at once so the title or the ending moves on.
        engine::logLine(GameManager::listName(GameManager::kNarrationListFormat) + " has no narration \"" + name_ +
                        "\" (" + event.name() + "); it closes at once");
        actionClose();
        return;
    }

    fitText(entry["Text"].asString());
    const float textHeight = label_->contentSize().height;
    label_->setPosition(label_->position().x, -textHeight / 2);

    const std::string bgm = entry["Bgm"].asString();
    if (!bgm.empty()) SoundManager::playMusic(bgm);

    const bool opening = name_ == kOpening;
    skipMenu_->setVisible(opening);
    // Enabled whenever it shows, so a second opening can be skipped too.
    skipMenu_->setEnabled(opening);
    skipMenu_->setOpacity(0);
    setVisible(true);

    const float height = GameManager::height();
    auto scroll = [this, textHeight, height] {
        return engine::targeted(label_, engine::moveTo(scrollSeconds(textHeight),
                                                       {label_->position().x, height + textHeight / 2}));
    };
    auto skipFade = [this] { return engine::targeted(skipMenu_, engine::fadeTo(kSkipFadeSeconds, 255)); };

    picture_->setScale(1);
    picture_->setOpacity(0);
    if (opening) {
        picture_->run(engine::sequence(engine::parallel(skipFade(), scroll()),
                                       engine::callback([this] { actionClose(); })));
        return;
    }
    showPicture(pictureFor(name_));
    const bool grand = name_ == kGrandEnding;
    picture_->run(engine::sequence(
        engine::fadeTo(kDimInSeconds, kDimmedOpacity), skipFade(), engine::delay(kBeforeScrollSeconds), scroll(),
        engine::fadeTo(kFullInSeconds, 255), engine::delay(kFullHoldSeconds), engine::fadeTo(kFadeAwaySeconds, 0),
        grand ? engine::callback([this] { actionEnding2(); })
              : engine::sequence(engine::delay(kAfterEndingSeconds), engine::callback([this] { actionClose(); }))));
}

void NarrationLayer::fitText(const std::string& text) {
    const float width = label_->box().width;
    label_->setBox({width, 0});
    label_->setText(text);
    label_->setBox({width, label_->contentSize().height});
}

void NarrationLayer::showPicture(const std::string& file) {
    picture_->setTexture(engine::Engine::current().textures().load(file), file);
    picture_->setOpacity(0);
}

void NarrationLayer::menuCallBack(engine::Button& sender) {
    SoundManager::playButton();
    if (sender.tag() == kSkipTag) actionClose();
}

void NarrationLayer::actionEnding2() {
    showPicture(kGrandSecondPicture);
    picture_->run(engine::sequence(engine::fadeTo(kSecondInSeconds, 255), engine::delay(kSecondHoldSeconds),
                                   engine::fadeTo(kSecondOutSeconds, 0), engine::delay(kSecondAfterSeconds),
                                   engine::callback([this] { actionClose(); })));
}

void NarrationLayer::actionClose() {
    skipMenu_->setEnabled(false);
    // No pending step of the sequence may close a second time.
    picture_->stopAllActions();
    label_->stopAllActions();
    stopAllActions();
    setVisible(false);
    SoundManager::stopMusic();
    engine::Engine::current().events().post(album_ ? Events::closeAlbumNarration : Events::closeNarration);
}
