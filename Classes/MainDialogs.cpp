// Builds the main scene's dialogs in their list order.
#include "MainDialogs.h"

#include "AdLayer.h"
#include "AgreementLayer.h"
#include "AlbumLayer.h"
#include "BookLayer.h"
#include "EndingLayer.h"
#include "EvolutionLayer.h"
#include "HelpLayer.h"
#include "ItemLayer.h"
#include "MenuLayer.h"
#include "NarrationLayer.h"
#include "NewsLayer.h"
#include "ReviewLayer.h"
#include "SelectLayer.h"
#include "ShareLayer.h"
#include "StoryLayer.h"

#include "engine/scene/Node.h"

#include <type_traits>

namespace {

// T is deduced from the slot's pointer type, which selects the create() to call. The owner takes
// the dialog and the slot keeps only a plain pointer, null if creation failed.
template <class T>
void buildOne(engine::Node& owner, int z, T*& dialog) {
    dialog = owner.addChild(T::create(), z);
    if (dialog) dialog->setVisible(false);
}

}  // namespace

std::array<engine::Node*, MainDialogs::kCount> MainDialogs::all() const {
    return std::apply([](auto*... dialog) { return std::array<engine::Node*, kCount>{dialog...}; }, dialogs_);
}

void MainDialogs::build(engine::Node& owner, int z) {
    // The comma fold runs left to right, so dialogs sharing this z are added in list order.
    std::apply([&](auto*&... dialog) { (buildOne(owner, z, dialog), ...); }, dialogs_);
}
