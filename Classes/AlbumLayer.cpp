// AlbumLayer: built hidden and listening for its two events; until its rows
// are laid out, opening it runs its close path at once.
#include "AlbumLayer.h"

#include "engine/events/EventBus.h"

AlbumLayer::AlbumLayer() : DialogLayer("CLOSEALBUM") {}

std::unique_ptr<AlbumLayer> AlbumLayer::create() {
    auto layer = std::unique_ptr<AlbumLayer>(new AlbumLayer());
    if (!layer->init()) return nullptr;
    return layer;
}

bool AlbumLayer::init() {
    startHidden();
    listen("OPENALBUM", [this](const engine::Event&) { observerOpenAlbum(); });
    listen("CLOSEALBUMNARRATION", [this](const engine::Event&) { observerCloseAlbum(); });
    return true;
}

void AlbumLayer::observerOpenAlbum() { closeDialog(); }

void AlbumLayer::observerCloseAlbum() { closeDialog(); }
