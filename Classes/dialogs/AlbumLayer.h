// The album of endings: four rows, one per ending (the three final forms and
// the special ending the other three unlock), rebuilt at every opening from
// the endings seen ("OEASR_10" … "OEASR_12"). A seen row replays that
// ending's narration ("OPENALBUMNARRATION"); the album closes with the
// narration ("CLOSEALBUMNARRATION") or by its close button, posting
// "CLOSEALBUM" either way.
#pragma once

#include "dialogs/parts/DialogLayer.h"

#include <memory>

namespace engine {
class Button;
class Menu;
}  // namespace engine

class AlbumLayer : public DialogLayer {
public:
    static constexpr int kCloseTag = 2;
    // Row k's button is tagged kRowTag + k, its menu kRowMenuTag + k.
    static constexpr int kRowTag = 1000;
    static constexpr int kRowMenuTag = 2000;
    static constexpr int kRowCount = 4;

    // Builds the album hidden, listening for "OPENALBUM" and
    // "CLOSEALBUMNARRATION"; null on failure.
    static std::unique_ptr<AlbumLayer> create();

    // Rebuilds the rows from the endings seen and shows the album.
    void observerOpenAlbum();
    // The replayed narration has ended: the album closes with it.
    void observerCloseAlbum();
    void menuCallBack(engine::Button& sender);
    // The close menu and every row menu.
    void menuEnabled(bool on) override;

    engine::Menu* closeMenu() const { return closeMenu_; }
    // Row k's menu, or null before the first opening.
    engine::Menu* rowMenu(int row) const;

private:
    AlbumLayer();
    bool init();

    engine::Menu* closeMenu_ = nullptr;
};
