// The item dialog: shows the items owned ("OXAS") and spends one to earn a bonus stage ("OEDS").
#pragma once

#include "DialogLayer.h"

#include <memory>

namespace engine {
class Event;
}

class ItemLayer : public DialogLayer {
public:
    // Builds the dialog hidden, its buttons disabled, listening for "OPENITEM";
    // null on failure.
    static std::unique_ptr<ItemLayer> create();

    // Runs on every "OPENITEM"; the dialog ends with "CLOSEITEM".
    void observerOpenItem(const engine::Event& event);

private:
    ItemLayer();
    bool init();
};
