// The small notice ("保存できません", "Can't save") at the foot of the window
// while the saved state cannot be written (a full disk, a read-only file): the
// game goes on with everything kept in memory, and the player knows that it is
// not saved until a save succeeds again. It sits above every scene, in
// NoticeLayer.
#pragma once

#include "engine/scene/Node.h"

#include <memory>
#include <string>

namespace engine {
class Label;
}

class SaveNoticeLayer : public engine::Node {
public:
    static std::unique_ptr<SaveNoticeLayer> create();

    // The text shown for a failure: `withReason` (the word "SaveFailedWhy",
    // "保存できません（%s）") filled with why, shortened.
    static std::string noticeText(const std::string& withReason, const std::string& reason);

    void update(float dt) override;

private:
    SaveNoticeLayer() = default;
    bool init();
    void updateNotice();

    engine::Label* label_ = nullptr;
    std::string withReason_;  // read once: the notice is checked every frame
};
