// The two notices one above the other, the save notice lowest.
#include "overlays/NoticeLayer.h"

#include "app/GameManager.h"
#include "overlays/BrowserNoticeLayer.h"
#include "overlays/SaveNoticeLayer.h"

namespace {

// Builds both notices and gives up unless both exist, then keeps them current from a repeating
// timer. Each pass lets the notices update their own visibility first and stacks them by the
// result.
constexpr float kLowestY = 36;  // the lowest notice's centre
constexpr float kStep = 60;     // from one notice's centre to the next
constexpr float kLookSeconds = 0.1f;

}  // namespace

std::unique_ptr<NoticeLayer> NoticeLayer::create() {
    std::unique_ptr<NoticeLayer> layer(new NoticeLayer());
    if (!layer->init()) return nullptr;
    return layer;
}

bool NoticeLayer::init() {
    setContentSize({GameManager::width(), GameManager::height()});
    std::unique_ptr<SaveNoticeLayer> save = SaveNoticeLayer::create();
    std::unique_ptr<BrowserNoticeLayer> browser = BrowserNoticeLayer::create();
    if (!save || !browser) return false;
    save_ = addChild(std::move(save));
    browser_ = addChild(std::move(browser));
    schedule([this](float seconds) { look(seconds); }, kLookSeconds);
    // Places both notices at once, since otherwise this layer would not position them until the
    // first timer tick.
    look(0);
    return true;
}

void NoticeLayer::look(float seconds) {
    save_->look();
    browser_->look(seconds);
    const float x = GameManager::width() / 2;
    save_->setPosition({x, kLowestY});
    // Reads the visibility that look() has just set: 36 + 60 = 96 above a shown save notice, else
    // 36.
    browser_->setPosition({x, save_->isVisible() ? kLowestY + kStep : kLowestY});
}
