// The ending of a play-through: when a final form (10, 11, 12) has filled its
// bar, the main scene opens this black layer. It records the ending, starts
// the next play-through at form 1, hands over to the narration of that final
// form (and, once all twelve forms have been reached, to the grand ending's
// narration "Ending"), keeps the screen black 5 s after each, and ends with
// "CLOSEENDING".
//
//   EndingLayer* ending = scene->addChild(EndingLayer::create(), kDialogZ);
//   ending->open(false);
#pragma once

#include "engine/scene/Scene.h"

#include <memory>

class EndingLayer : public engine::ColorLayer {
public:
    // How long the screen stays black after each narration.
    static constexpr float kBlackAfterNarration = 5.0f;

    // Builds the layer hidden, listening for "CLOSENARRATION"; null on failure.
    static std::unique_ptr<EndingLayer> create();

    // Starts an ending; true only for the grand ending's narration.
    void open(bool grandEnding);
    void observerCloseNarration();
    void actionEnd();
    void actionClose();

    bool isGrandEnding() const { return grandEnding_; }
    bool isPlaying() const { return playing_; }

private:
    EndingLayer();
    bool init();

    bool grandEnding_ = false;
    bool playing_ = false;
};
