// The narrated scenes: the opening of the first run and the endings. Opened
// by events, not calls: "OPENNARRATION" (the title's "Opening", the ending
// sequence) and "OPENALBUMNARRATION" (replays from the album), each with the
// narration's name as its string payload. The text scrolls up over the screen
// like film credits, over its own music and, for the endings, a picture that
// fades in behind and after it. When it is over (or the opening is skipped)
// the layer hides, stops the music and posts "CLOSENARRATION" or
// "CLOSEALBUMNARRATION", matching what opened it. A name without an entry
// closes at once, so whoever asked for it never waits.
//
//   scene->addChild(NarrationLayer::create(), kDialogZ);
//   events.post(Events::openNarration, "Opening");
#pragma once

#include "engine/core/Value.h"
#include "engine/scene/Scene.h"

#include <memory>
#include <string>

namespace engine {
class Button;
class Event;
class Label;
class Menu;
class Sprite;
}  // namespace engine

class NarrationLayer : public engine::ColorLayer {
public:
    static constexpr engine::Color4 kColor{30, 30, 30, 255};
    static constexpr int kSkipTag = 3;
    // Every text scrolls at this speed, from below the screen to above it.
    static constexpr float kScrollPointsPerSecond = 30.0f;
    static constexpr float kTextWidth = 580.0f;
    static constexpr const char* kOpening = "Opening";
    static constexpr const char* kGrandEnding = "Ending";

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

    // The picture behind the text of narration `name` ("" for none).
    static std::string pictureFor(const std::string& name);
    // How long a text `textHeight` points high scrolls on this screen.
    static float scrollSeconds(float textHeight);

    // True while the narration shown was opened from the album.
    bool isAlbum() const { return album_; }
    const std::string& narrationName() const { return name_; }
    engine::Label* label() const { return label_; }
    engine::Menu* skipMenu() const { return skipMenu_; }
    engine::Sprite* picture() const { return picture_; }

private:
    NarrationLayer();
    bool init();
    // Wraps the text at the label's width and makes the label as tall as it.
    void fitText(const std::string& text);
    // Gives the background picture another image of the same size.
    void showPicture(const std::string& file);

    engine::Label* label_ = nullptr;
    engine::Menu* skipMenu_ = nullptr;
    engine::Value narrations_;
    engine::Sprite* picture_ = nullptr;
    bool album_ = false;
    std::string name_;
};
