// Hears of failures through GameLauncher (the host may report them from
// another thread) and counts its seconds on the game's frames, both when
// NoticeLayer looks.
#include "overlays/BrowserNoticeLayer.h"

#include "app/GameWords.h"
#include "app/GameManager.h"
#include "platform/GameLauncher.h"

#include "engine/core/Value.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr float kFontSize = 24;
constexpr engine::Color3 kInk{255, 255, 255};

}  // namespace

std::unique_ptr<BrowserNoticeLayer> BrowserNoticeLayer::create() {
    std::unique_ptr<BrowserNoticeLayer> layer(new BrowserNoticeLayer());
    if (!layer->init()) return nullptr;
    return layer;
}

bool BrowserNoticeLayer::init() {
    addChild(engine::Sprite::fromFrameName("notice_line.png"));
    auto label = std::make_unique<engine::Label>(GameWords::text("BrowserFailed"), GameManager::font(), kFontSize);
    label->setTextColor(kInk);
    label_ = addChild(std::move(label));
    setVisible(false);
    return true;
}

void BrowserNoticeLayer::look(float seconds) {
    if (GameLauncher::takeBrowserFailures() > 0) left_ = kSeconds;
    left_ = left_ > seconds ? left_ - seconds : 0;
    setVisible(left_ > 0);
}
