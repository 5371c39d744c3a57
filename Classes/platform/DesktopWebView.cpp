// The desktop page card: title, address, a note and the browser button, laid
// out from the top of the view. The host decides what it will open (http and
// https only) and starts the browser without a shell.
#include "platform/DesktopWebView.h"

#include "app/GameWords.h"
#include "app/GameManager.h"
#include "app/SoundManager.h"
#include "platform/GameLauncher.h"

#include "engine/core/Value.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {
// Lays out a fixed page that stands in for the real one, with every part centred and placed by its
// distance from the top of the view. init() builds it with an empty address; loadUrl() then stores
// the address, shows it and reports the load as finished within the same call. The button passes
// the stored address to GameLauncher, so until loadUrl() has run it would pass an empty one.
constexpr engine::Color4 kPageColor{255, 255, 255, 255};
constexpr engine::Color3 kTitleColor{60, 48, 40};
constexpr engine::Color3 kAddressColor{70, 110, 170};
constexpr engine::Color3 kNoteColor{110, 100, 92};
constexpr float kCardFromTop = 330;
constexpr float kTitleFromTop = 150;
constexpr float kAddressFromTop = 215;
constexpr float kNoteFromTop = 470;
constexpr float kButtonFromTop = 600;
constexpr float kSpeakerFromTop = 340;
constexpr float kSpeakerScale = 1.2f;
constexpr float kTitleSize = 36;
constexpr float kAddressSize = 22;
constexpr float kNoteSize = 24;
constexpr float kButtonTextSize = 32;
constexpr engine::Size kTextBox{540, 120};
}  // namespace

std::unique_ptr<DesktopWebView> DesktopWebView::create(engine::Size size) {
    auto view = std::unique_ptr<DesktopWebView>(new DesktopWebView());
    if (!view->init(size)) return nullptr;
    return view;
}

bool DesktopWebView::init(engine::Size size) {
    setContentSize(size);
    const engine::Value words = GameManager::loadList(GameManager::kWordListFormat);
    const float middle = size.width / 2;
    // Heights count from the bottom, so distances from the top are subtracted: in a view 960 high,
    // 150 becomes y = 810. It captures locals by reference and must not outlive init().
    auto fromTop = [&](float distance) { return engine::Point{middle, size.height - distance}; };

    addChild(std::make_unique<engine::ColorLayer>(kPageColor, size));

    auto card = engine::Sprite::fromFrameName("popup_m.png");
    // The card's centre, 330 + 60 = 390 below the top.
    card->setPosition(fromTop(kCardFromTop + 60));
    card->setScale(0.95f, 0.85f);
    addChild(std::move(card));

    auto title =
        std::make_unique<engine::Label>(GameWords::text(words, "WebTitle"), GameManager::font(), kTitleSize, kTextBox);
    title->setTextColor(kTitleColor);
    title->setPosition(fromTop(kTitleFromTop));
    addChild(std::move(title));

    auto address = std::make_unique<engine::Label>("", GameManager::font(), kAddressSize, kTextBox);
    address->setTextColor(kAddressColor);
    address->setPosition(fromTop(kAddressFromTop));
    // The only label kept, as its text is the only one that changes after init().
    addressLabel_ = addChild(std::move(address));

    auto speaker = engine::Sprite::fromFile(GameManager::characterName(0, 1));
    speaker->setPosition(fromTop(kSpeakerFromTop));
    speaker->setScale(kSpeakerScale);
    addChild(std::move(speaker));

    auto note =
        std::make_unique<engine::Label>(GameWords::text(words, "WebNote"), GameManager::font(), kNoteSize, kTextBox);
    note->setTextColor(kNoteColor);
    note->setPosition(fromTop(kNoteFromTop));
    addChild(std::move(note));

    auto menu = std::make_unique<engine::Menu>();
    // The menu itself sits at the button's place and the button keeps its default position inside
    // it, which lets the caption below reuse the menu's position.
    menu->setPosition(fromTop(kButtonFromTop));
    menu->addChild(engine::ImageButton::fromFrames("btn_l_on.png", "btn_l_off.png",
                                                   [this](engine::Button&) { openInBrowser(); }),
                   0, kOpenButtonTag);
    // The move leaves `menu` empty, so the caption must read the position through the returned
    // pointer.
    engine::Menu* shownMenu = addChild(std::move(menu));
    auto caption =
        std::make_unique<engine::Label>(GameWords::text(words, "WebOpen"), GameManager::font(), kButtonTextSize);
    caption->setTextColor(GameManager::btnFontColor());
    caption->setPosition(shownMenu->position());
    addChild(std::move(caption));
    return true;
}

void DesktopWebView::loadUrl(const std::string& address) {
    address_ = address;
    addressLabel_->setText(address);
    // Comes last, so that whoever is told of the finished load already finds the new address in
    // address() and on the label.
    reportFinished(address);
}

void DesktopWebView::openInBrowser() {
    SoundManager::playButton();
    // Uses the stored address, not the label's text, so the label can be restyled or shortened
    // without changing what is opened.
    GameLauncher::launchUrl(address_.c_str());
}
