// The main scene's dialogs as one set: every dialog that can appear over the
// main scene, built together as hidden children of the scene (later ones draw
// above earlier ones: the narration covers the album) and reached by type.
//
//   MainDialogs dialogs;
//   if (!dialogs.build(scene, kDialogZ)) fail;
//   dialogs.get<StoryLayer>()->open(form);
//
// A new dialog is one more type in `Dialogs` below (with its forward
// declaration) and its header in MainDialogs.cpp; it needs a static create()
// returning a std::unique_ptr, null when it cannot be built.
#pragma once

#include <array>
#include <cstddef>
#include <tuple>

namespace engine {
class Node;
}

class AdLayer;
class AgreementLayer;
class AlbumLayer;
class BookLayer;
class EndingLayer;
class EvolutionLayer;
class HelpLayer;
class ItemLayer;
class MenuLayer;
class NarrationLayer;
class NewsLayer;
class ReviewLayer;
class SelectLayer;
class ShareLayer;
class StoryLayer;

class MainDialogs {
public:
    // In the order they are built.
    using Dialogs = std::tuple<StoryLayer*, EvolutionLayer*, SelectLayer*, EndingLayer*, MenuLayer*, AdLayer*,
                               ShareLayer*, ReviewLayer*, ItemLayer*, BookLayer*, NewsLayer*, HelpLayer*,
                               AgreementLayer*, AlbumLayer*, NarrationLayer*>;
    static constexpr std::size_t kCount = std::tuple_size_v<Dialogs>;

    // Adds every dialog to `owner` at z-order `z`, hidden; a dialog that
    // cannot be built is left out (see complete()).
    void build(engine::Node& owner, int z);

    // True when every dialog was built.
    bool complete() const {
        return std::apply([](auto*... dialog) { return ((dialog != nullptr) && ...); }, dialogs_);
    }

    // Every dialog as a node, in build order (null where one was not built).
    std::array<engine::Node*, kCount> all() const;

    // The dialog of type T; null before build() or when it could not be built.
    template <class T>
    T* get() const {
        return std::get<T*>(dialogs_);
    }

private:
    Dialogs dialogs_{};
};
