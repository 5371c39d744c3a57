// Looks at the store's save state every frame; the notice shows while the
// last flush failed and goes once one succeeds.
#include "overlays/SaveNoticeLayer.h"

#include "app/GameManager.h"
#include "engine/app/Engine.h"
#include "engine/core/Value.h"
#include "engine/core/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/KeyValueStore.h"

namespace {

constexpr float kFontSize = 22;
constexpr engine::Color3 kInk{255, 255, 255};
// The text sits a little right of the plate's centre, clear of its "!" mark.
constexpr float kPastTheMark = 14;
constexpr engine::SaveFailureKind kKinds[] = {engine::SaveFailureKind::diskFull,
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

// The word `key`; a missing one is logged once and read as `fallback`.
std::string word(const engine::Value& words, const char* key, const char* fallback) {
    const engine::Value& text = words[key];
    if (text.isString()) return text.asString();
    engine::logOnce(std::string("the word list has no \"") + key + "\"");
    return fallback;
}

}  // namespace

std::unique_ptr<SaveNoticeLayer> SaveNoticeLayer::create() {
    std::unique_ptr<SaveNoticeLayer> layer(new SaveNoticeLayer());
    if (!layer->init()) return nullptr;
    return layer;
}

std::string SaveNoticeLayer::noticeText(const engine::Value& words, engine::SaveFailureKind kind) {
    std::string text = word(words, "SaveFailedWhy", "%s");
    const std::string reason = word(words, reasonKey(kind), "");
    if (const std::size_t at = text.find("%s"); at != std::string::npos) text.replace(at, 2, reason);
    return text;
}

bool SaveNoticeLayer::init() {
    // A plate of its own; NoticeLayer places it at the foot of the screen.
    addChild(engine::Sprite::fromFrameName("notice_save.png"));
    const engine::Value words = GameManager::loadList(GameManager::kWordListFormat);
    for (const engine::SaveFailureKind kind : kKinds) texts_[static_cast<int>(kind)] = noticeText(words, kind);
    auto label = std::make_unique<engine::Label>(texts_[static_cast<int>(engine::SaveFailureKind::other)],
                                                 GameManager::font(), kFontSize);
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
    const std::optional<engine::SaveFailureKind> failure = engine::Engine::current().store().saveFailureKind();
    setVisible(failure.has_value());
    if (failure) {
        const std::string& text = texts_[static_cast<int>(*failure)];
        if (label_->text() != text) label_->setText(text);
    }
}
