// The recommendation popup the main loop opens after three menu visits; it ends with "CLOSEAD".
#pragma once

#include "DialogLayer.h"

#include <memory>

class AdLayer : public DialogLayer {
public:
    // Builds the dialog hidden, its buttons disabled; null on failure.
    static std::unique_ptr<AdLayer> create();

    // Shows the dialog; it ends with "CLOSEAD".
    void open();

private:
    AdLayer();
    bool init();
};
