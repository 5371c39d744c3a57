// The share dialog of the main scene's share button: LINE or Twitter; a finished share earns a bonus stage ("OEDS"). It ends with "CLOSESHARE".
#pragma once

#include "DialogLayer.h"

#include <memory>

class ShareLayer : public DialogLayer {
public:
    // Builds the dialog hidden, its buttons disabled; null on failure.
    static std::unique_ptr<ShareLayer> create();

    // Shows the dialog; it ends with "CLOSESHARE".
    void open();

private:
    ShareLayer();
    bool init();
};
