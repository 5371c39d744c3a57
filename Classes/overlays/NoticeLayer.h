// What sits above every scene: the notices at the foot of the screen, where
// they cover no button (the foods never drift so low, the bottom row's
// buttons start above them). The save notice stays while saves fail; a short
// notice, such as a browser that could not be started, shows for a few
// seconds above it, or in its place when it is not shown.
#pragma once

#include "engine/scene/Node.h"

#include <memory>

class BrowserNoticeLayer;
class SaveNoticeLayer;

class NoticeLayer : public engine::Node {
public:
    static std::unique_ptr<NoticeLayer> create();

    SaveNoticeLayer& saveNotice() const { return *save_; }
    BrowserNoticeLayer& browserNotice() const { return *browser_; }

    void update(float dt) override;

private:
    NoticeLayer() = default;
    bool init();

    SaveNoticeLayer* save_ = nullptr;
    BrowserNoticeLayer* browser_ = nullptr;
};
