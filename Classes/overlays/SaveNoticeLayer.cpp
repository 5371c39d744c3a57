// Looks at the store's save state when NoticeLayer asks; the notice shows
// while the last flush failed and goes once one succeeds.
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
constexpr engine::SaveFailureKind kEveryKind[] = {engine::SaveFailureKind::diskFull,
                                                  engine::SaveFailureKind::noPermission,
                                                  engine::SaveFailureKind::damaged, engine::SaveFailureKind::other};

const char* reasonKey(engine::SaveFailureKind kind) {
    switch (kind) {
    case engine::SaveFailureKind::diskFull:
        return "SaveWhyDiskFull";
    case engine::SaveFailureKind::noPermission:
        return "SaveWhyNoPermission";
    case engine::SaveFailureKind::damaged:
        return "SaveWhyDamaged";
    case engine::SaveFailureKind::other:
        break;
    }
    return "SaveWhyOther";
}

std::size_t indexOf(engine::SaveFailureKind kind) { return static_cast<std::size_t>(kind); }

}  // namespace

std::unique_ptr<SaveNoticeLayer> SaveNoticeLayer::create() {
    std::unique_ptr<SaveNoticeLayer> layer(new SaveNoticeLayer());
    if (!layer->init()) return nullptr;
    return layer;
}

std::string SaveNoticeLayer::noticeText(const engine::Value& words, engine::SaveFailureKind kind) {
    return GameWords::filled(GameWords::text(words, "SaveFailedWhy"), GameWords::text(words, reasonKey(kind)));
}

bool SaveNoticeLayer::init() {
    static_assert(std::size(kEveryKind) == kKinds);
    // A plate of its own; NoticeLayer places it at the foot of the screen.
    addChild(engine::Sprite::fromFrameName("notice_save.png"));
    const engine::Value words = GameWords::load();
    for (const engine::SaveFailureKind kind : kEveryKind) texts_.at(indexOf(kind)) = noticeText(words, kind);
    auto label = std::make_unique<engine::Label>(GameWords::text(words, "SaveFailed"), GameManager::font(), kFontSize);
    label->setTextColor(kInk);
    label->setPosition({kPastTheMark, 0});
    label_ = addChild(std::move(label));
    setVisible(false);
    look();
    return true;
}

void SaveNoticeLayer::look() {
    const std::optional<engine::SaveFailureKind> failure = engine::Engine::current().store().saveFailureKind();
    setVisible(failure.has_value());
    if (failure) {
        const std::string& text = texts_.at(indexOf(*failure));
        if (label_->text() != text) label_->setText(text);
    }
}
