// "ブラウザを開けませんでした" for a few seconds whenever the host could not
// start a browser for an address or a share page (the store page, a share
// on the desktop), on a plate of its own.
#pragma once

#include "engine/scene/Node.h"

#include <memory>

namespace engine {
class Label;
}

class BrowserNoticeLayer : public engine::Node {
public:
    // How long the notice stays after the last failure.
    static constexpr float kSeconds = 4;

    static std::unique_ptr<BrowserNoticeLayer> create();

    // Shows the notice on news of a failure, and counts down the `seconds`
    // since the last look.
    void look(float seconds);

private:
    BrowserNoticeLayer() = default;
    bool init();

    engine::Label* label_ = nullptr;
    float left_ = 0;  // seconds the notice still shows
};
