// Looks at the store's save state every frame; the notice shows while the
// last flush failed and goes once one succeeds.
#include "overlays/SaveNoticeLayer.h"

#include "app/GameManager.h"
#include "app/GameWords.h"
#include "engine/app/Engine.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/KeyValueStore.h"

namespace {

constexpr float kFontSize = 22;
constexpr engine::Color3 kInk{255, 255, 255};
// The text sits a little right of the plate's centre, clear of its "!" mark.
constexpr float kPastTheMark = 14;
// The reason is SQLite's or the system's words; a long one is cut.
constexpr std::size_t kLongestReason = 48;

}  // namespace

std::unique_ptr<SaveNoticeLayer> SaveNoticeLayer::create() {
    std::unique_ptr<SaveNoticeLayer> layer(new SaveNoticeLayer());
    if (!layer->init()) return nullptr;
    return layer;
}

std::string SaveNoticeLayer::noticeText(const std::string& withReason, const std::string& reason) {
    std::string why = reason.substr(0, kLongestReason);
    if (reason.size() > kLongestReason) why += "…";
    return GameWords::filled(withReason, why);
}

bool SaveNoticeLayer::init() {
    // A plate of its own; NoticeLayer places it at the foot of the screen.
    addChild(engine::Sprite::fromFrameName("notice_save.png"));
    const engine::Value words = GameWords::load();
    withReason_ = GameWords::text(words, "SaveFailedWhy");
    auto label = std::make_unique<engine::Label>(GameWords::text(words, "SaveFailed"), GameManager::font(), kFontSize);
    label->setTextColor(kInk);
    label->setPosition({kPastTheMark, 0});
    label_ = addChild(std::move(label));
    setVisible(false);
    startUpdate();
    updateNotice();
    return true;
}

void SaveNoticeLayer::update(float dt) {
    (void)dt;
    updateNotice();
}

void SaveNoticeLayer::updateNotice() {
    const std::optional<std::string> failure = engine::Engine::current().store().saveFailure();
    setVisible(failure.has_value());
    if (failure) {
        const std::string text = noticeText(withReason_, *failure);
        if (label_->text() != text) label_->setText(text);
    }
}
