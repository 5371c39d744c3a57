// The narrated scenes: the opening of the first run and the endings. Opened
// by events, not calls: "OPENNARRATION" (the title's "Opening", the ending
// sequence) and "OPENALBUMNARRATION" (replays from the album), each with the
// narration's name as its string payload. When it is over the layer hides and
// posts "CLOSENARRATION" or "CLOSEALBUMNARRATION", matching what opened it.
//
// For now a narration ends as soon as it opens, through its normal close path.
#pragma once

#include "engine/scene/Scene.h"

#include <memory>

namespace engine {
class Button;
class Event;
}  // namespace engine

class NarrationLayer : public engine::ColorLayer {
public:
    static constexpr engine::Color4 kColor{30, 30, 30, 255};
    static constexpr int kSkipTag = 3;

    // Hidden, listening for both open events for its lifetime.
    static std::unique_ptr<NarrationLayer> create();

    void observerOpenNarration(const engine::Event& event);
    void observerOpenAlbumNarration(const engine::Event& event);
    void observerOpenNarrationMain(const engine::Event& event, bool album);
    // Handler of the skip button.
    void menuCallBack(engine::Button& sender);
    // The second picture of the "Ending" narration.
    void actionEnding2();
    // Ends the narration and posts the closing event.
    void actionClose();

    // True while the narration shown was opened from the album.
    bool isAlbum() const { return album_; }

private:
    NarrationLayer();
    bool init();

    bool album_ = false;
};
