// The question at form 9 whose answer picks the final form (10, 11 or 12), saved as "O67X"; the main scene opens it after form 9's evolution walk and, on "CLOSESELECT", opens the evolution dialog for the chosen form.
#pragma once

#include "DialogLayer.h"

#include <memory>

class SelectLayer : public DialogLayer {
public:
    // Builds the dialog hidden, its buttons disabled; null on failure.
    static std::unique_ptr<SelectLayer> create();

    // Shows the dialog; it ends with "CLOSESELECT".
    void open();

private:
    SelectLayer();
    bool init();
};
