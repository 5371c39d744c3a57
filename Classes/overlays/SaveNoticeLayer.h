// The small notice ("保存できません", "Can't save") at the foot of the window
// while the saved state cannot be written (a full disk, a read-only file): the
// game goes on with everything kept in memory, and the player knows that it is
// not saved until a save succeeds again. It says why in the player's words
// (the disk is full, no permission to write, the save file is damaged, or
// that the write failed), never in SQLite's. It sits above every scene, in
// NoticeLayer.
#pragma once

#include "engine/core/Value.h"
#include "engine/scene/Node.h"
#include "engine/storage/KeyValueStore.h"

#include <array>
#include <memory>
#include <string>

namespace engine {
class Label;
}

class SaveNoticeLayer : public engine::Node {
public:
    static std::unique_ptr<SaveNoticeLayer> create();

    // The text shown for a failure of `kind`, from the word list `words`:
    // its "SaveFailedWhy" ("保存できません（%s）") filled with the kind's reason.
    static std::string noticeText(const engine::Value& words, engine::SaveFailureKind kind);

    // Shows or hides the notice for the store's save state now.
    void look();

private:
    static constexpr std::size_t kKinds = 4;

    SaveNoticeLayer() = default;
    bool init();

    engine::Label* label_ = nullptr;
    // By kind, read once: the notice is looked at several times a second.
    std::array<std::string, kKinds> texts_;
};
