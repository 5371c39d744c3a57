// AgreementLayer: built hidden and listening for "OPENAGREEMENT"; until its own screen is laid
// out, opening it runs its close path at once, so the main scene's flow
// carries on.
#include "AgreementLayer.h"

#include "engine/events/EventBus.h"

AgreementLayer::AgreementLayer() : DialogLayer("CLOSEAGREEMENT") {}

std::unique_ptr<AgreementLayer> AgreementLayer::create() {
    auto layer = std::unique_ptr<AgreementLayer>(new AgreementLayer());
    if (!layer->init()) return nullptr;
    return layer;
}

bool AgreementLayer::init() {
    startHidden();
    listen("OPENAGREEMENT", [this](const engine::Event& event) { observerOpenAgreement(event); });
    return true;
}

void AgreementLayer::observerOpenAgreement(const engine::Event& event) {
    (void)event;
    closeDialog();
}
