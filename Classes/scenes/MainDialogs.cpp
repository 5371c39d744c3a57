// Builds the main scene's dialogs in their list order.
#include "scenes/MainDialogs.h"

#include "dialogs/AdLayer.h"
#include "dialogs/AgreementLayer.h"
#include "dialogs/AlbumLayer.h"
#include "dialogs/BookLayer.h"
#include "dialogs/EndingLayer.h"
#include "dialogs/EvolutionLayer.h"
#include "dialogs/HelpLayer.h"
#include "dialogs/ItemLayer.h"
#include "dialogs/MenuLayer.h"
#include "dialogs/NarrationLayer.h"
#include "dialogs/NewsLayer.h"
#include "dialogs/ReviewLayer.h"
#include "dialogs/SelectLayer.h"
#include "dialogs/ShareLayer.h"
#include "dialogs/StoryLayer.h"

#include "engine/scene/Node.h"

#include <type_traits>

namespace {

// The slot is taken as a reference to the pointer, so the tuple's own entry is filled. The owner
// holds the node and the slot only points at it. A null slot is left for complete() to report.
template <class T>
void buildOne(engine::Node& owner, int z, T*& dialog) {
    dialog = owner.addChild(T::create(), z);
    if (dialog) dialog->setVisible(false);
}

}  // namespace

std::array<engine::Node*, MainDialogs::kCount> MainDialogs::all() const {
    // Each pointer converts to its Node base, which needs the full dialog types included above.
    return std::apply([](auto*... dialog) { return std::array<engine::Node*, kCount>{dialog...}; }, dialogs_);
}

void MainDialogs::build(engine::Node& owner, int z) {
    // The comma fold runs left to right, so children are added in tuple order. At one shared z
    // that order decides which dialog draws on top.
    std::apply([&](auto*&... dialog) { (buildOne(owner, z, dialog), ...); }, dialogs_);
}
