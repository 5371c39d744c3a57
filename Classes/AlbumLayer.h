// The album of endings: one row per ending seen (the three final forms and
// the grand ending); an unlocked row replays that ending's narration. Opened
// from the menu ("OPENALBUM"), closed with "CLOSEALBUM", also by itself once
// a replayed narration has ended ("CLOSEALBUMNARRATION").
#pragma once

#include "DialogLayer.h"

#include <memory>

class AlbumLayer : public DialogLayer {
public:
    // Builds the album hidden, listening for "OPENALBUM" and
    // "CLOSEALBUMNARRATION"; null on failure.
    static std::unique_ptr<AlbumLayer> create();

    void observerOpenAlbum();
    void observerCloseAlbum();

private:
    AlbumLayer();
    bool init();
};
