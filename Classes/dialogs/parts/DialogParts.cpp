// Buttons, labels and the review hand-over shared by the menu's dialogs.
#include "dialogs/parts/DialogParts.h"

#include "app/Events.h"
#include "dialogs/parts/DialogLayer.h"
#include "app/GameManager.h"
#include "save/SaveKeys.h"

#include "engine/app/Engine.h"
#include "engine/events/EventBus.h"

engine::Point fromScreenCentre(engine::Point offset) { return GameManager::center() + offset; }

engine::Menu* addButtonMenu(engine::Node& parent, const std::string& frameName, int tag, engine::Point position,
                            engine::Button::Handler handler, int menuTag) {
    auto* menu = parent.addChild(std::make_unique<engine::Menu>(), 0, menuTag);
    menu->setPosition(position);
    menu->addChild(engine::ImageButton::fromFrameTinted(frameName, kPressedTint, std::move(handler)), 0, tag);
    return menu;
}

engine::Label* addBoxLabel(engine::Node& parent, float size, engine::Size box, engine::Point position,
                           engine::Color3 color) {
    auto* label = parent.addChild(std::make_unique<engine::Label>("", GameManager::font(), size, box,
                                                                  engine::HAlign::left, engine::VAlign::top));
    label->setPosition(position);
    label->setTextColor(color);
    return label;
}

void replaceTouchListener(engine::Node& owner, std::optional<engine::TouchListenerId>& listener,
                          engine::TouchHandlers handlers) {
    if (listener) {
        owner.removeTouchListener(*listener);
        listener.reset();
    }
    if (handlers.began) listener = owner.addTouchListener(std::move(handlers), engine::TouchPriority::sceneGraph());
}

bool handOverToReviewIfOwed(DialogLayer& dialog) {
    if (!SaveKeys::reviewOwed().get()) return false;
    dialog.menuEnabledFalse();
    dialog.setVisible(false);
    engine::Engine::current().events().post(Events::openReview, std::string("1"));
    return true;
}
