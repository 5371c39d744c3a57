// What sits above every scene: the notices at the foot of the screen, where
// they cover no button (the foods never drift so low, the bottom row's
// buttons start above them). The save notice stays while saves fail; a short
// notice, such as a browser that could not be started, shows for a few
// seconds above it, or in its place when it is not shown. They look at what
// they tell ten times a second, not every frame: a notice a tenth of a second
// late is not missed, and a screen where nothing else moves lets the window
// sleep between its frames.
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

private:
    NoticeLayer() = default;
    bool init();
    // The notices look at what they tell, then stack at the foot.
    void look(float seconds);

    SaveNoticeLayer* save_ = nullptr;
    BrowserNoticeLayer* browser_ = nullptr;
};
