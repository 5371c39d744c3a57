// The terms of use, a scrolling column of paragraphs opened from the menu.
#pragma once

#include "DialogLayer.h"

#include <memory>

namespace engine {
class Event;
}

class AgreementLayer : public DialogLayer {
public:
    // Builds the dialog hidden, its buttons disabled, listening for "OPENAGREEMENT";
    // null on failure.
    static std::unique_ptr<AgreementLayer> create();

    // Runs on every "OPENAGREEMENT"; the dialog ends with "CLOSEAGREEMENT".
    void observerOpenAgreement(const engine::Event& event);

private:
    AgreementLayer();
    bool init();
};
