// The small notice "保存できません" at the foot of the window while the saved
// state cannot be written (a full disk, a read-only file): the game goes on
// with everything kept in memory, and the player knows that it is not saved
// until a save succeeds again. It says why in the player's words (the disk
// is full, the game may not write there, the file is damaged, or that the
// write failed), never in SQLite's. It sits above every scene, in NoticeLayer.
#pragma once

#include "engine/scene/Node.h"
#include "engine/storage/KeyValueStore.h"

#include <memory>
#include <string>

namespace engine {
class Label;
class Value;
}  // namespace engine

class SaveNoticeLayer : public engine::Node {
public:
    static std::unique_ptr<SaveNoticeLayer> create();

    // The text shown for a failure of `kind`, from the word list `words`:
    // its "SaveFailedWhy" with the kind's reason in place of "%s".
    static std::string noticeText(const engine::Value& words, engine::SaveFailureKind kind);

    void update(float dt) override;

private:
    SaveNoticeLayer() = default;
    bool init();
    void updateNotice();

    engine::Label* label_ = nullptr;
    std::string texts_[4];  // by SaveFailureKind
};
