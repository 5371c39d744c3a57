// Which nodes are dialogs, which of their buttons close them and what a food
// is are the game's to say; the focus itself (moving, pressing, the ring) is
// the engine's.
#include "shell/KeyControl.h"

#include "creature/FoodLayer.h"
#include "dialogs/AgreementLayer.h"
#include "dialogs/BookLayer.h"
#include "dialogs/EndingLayer.h"
#include "dialogs/EvolutionLayer.h"
#include "dialogs/HelpLayer.h"
#include "dialogs/NarrationLayer.h"
#include "dialogs/NewsLayer.h"
#include "dialogs/WebLayer.h"
#include "dialogs/parts/DialogLayer.h"
#include "overlays/SettingsLayer.h"
#include "scenes/BonusScene.h"
#include "scenes/GameScene.h"
#include "scenes/TitleScene.h"

#include "engine/app/Engine.h"
#include "engine/scene/Focus.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Stage.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// The same size as the design canvas in GameApp::settings(); the two have to change together,
// since the button searches and focus targets here are measured against it.
constexpr engine::Size kCanvas{640, 960};
// Above every dialog and the overlays of the scene.
constexpr int kRingZ = 100000;
// Before every listener of the scene: it only notices the touch.
constexpr int kRingTouchPriority = -1000;
// The pictures of the buttons that close a dialog, in the order they are tried.
constexpr const char* kClosePictures[] = {"pb_close.png", "skip.png"};
// Used by scroll() to turn the pages of the book, news and help dialogs.
constexpr const char* kNextPagePicture = "pb_btn_right.png";
constexpr const char* kPreviousPagePicture = "pb_btn_left.png";

// These types are tested one by one, not through a single base. A dialog of another kind has to be
// added here, or keys would go to the scene beneath it.
bool isDialog(const engine::Node& node) {
    return dynamic_cast<const DialogLayer*>(&node) || dynamic_cast<const NarrationLayer*>(&node) ||
           dynamic_cast<const WebLayer*>(&node) || dynamic_cast<const EndingLayer*>(&node) ||
           dynamic_cast<const EvolutionLayer*>(&node);
}

// The last shown dialog in draw order (a dialog opened above another is
// drawn after it).
void findTopmost(const engine::Node& node, const engine::Node*& found) {
    // A hidden node ends the search of its whole branch, so dialogs built hidden are passed over.
    if (!node.isVisible()) return;
    // Each later match overwrites the earlier one, and a parent is tested before its children, so
    // a dialog nested in another wins over it.
    if (isDialog(node)) found = &node;
    for (const engine::Node* child : node.children()) findTopmost(*child, found);
}

// Looks at the scene's direct children only, not deeper; null when none is of type T.
template <class T>
T* layerOf(const engine::Node& scene) {
    for (engine::Node* child : scene.children()) {
        if (auto* layer = dynamic_cast<T*>(child)) return layer;
    }
    return nullptr;
}

// The panel may be in the scene but hidden, so finding it by tag is not enough.
bool settingsOpen(const engine::Node& scene) {
    const engine::Node* settings = scene.childByTag(SettingsLayer::kTag);
    return settings && settings->isVisible();
}

// Collects foods at any depth, but does not search inside a food. One that is off screen or
// already being eaten is left out, so the ring cannot land on it.
void addFoods(const engine::Node& node, std::vector<FoodLayer*>& out) {
    for (engine::Node* child : node.children()) {
        if (auto* food = dynamic_cast<FoodLayer*>(child)) {
            if (food->sprite() && food->sprite()->isVisibleOnScreen() && !food->isBeingEaten()) out.push_back(food);
        } else {
            addFoods(*child, out);
        }
    }
}

// Feeding by key, as a touch on the food would: only on the scene that owns it.
bool feed(engine::Scene& scene, FoodLayer& food) {
    if (auto* main = layerOf<GameScene>(scene)) return main->feedFromKey(food);
    if (auto* bonus = layerOf<BonusScene>(scene)) return bonus->feedFromKey(food);
    return false;
}

// Gathers what the ring may land on, the topmost thing first: the settings panel, then the topmost
// dialog, then the scene. Foods are offered only when no dialog is open, so a `foodsChosen` left
// true does no harm while one is up.
engine::FocusCandidates candidatesOn(engine::Scene& scene, bool foodsChosen) {
    engine::FocusCandidates candidates;
    std::vector<engine::FocusTarget>& targets = candidates.targets;
    if (settingsOpen(scene)) {
        // The settings panel over everything: its buttons alone.
        const engine::Node* settings = scene.childByTag(SettingsLayer::kTag);
        candidates.scope = settings;
        for (engine::Button* button : engine::usableButtons(*settings, kCanvas)) {
            targets.push_back(engine::buttonTarget(*button, kCanvas));
        }
        return candidates;
    }
    const engine::Node* dialog = KeyControl::topmostDialog(scene);
    const engine::Node& scope = dialog ? *dialog : scene;
    candidates.scope = &scope;
    if (!dialog && foodsChosen) {
        std::vector<FoodLayer*> foods;
        addFoods(scene, foods);
        for (FoodLayer* food : foods) {
            // The food may be gone by the time its target is pressed, so the action holds a
            // NodeRef and does nothing once that reads null. The scene can be a plain pointer
            // because the ring is its child.
            engine::NodeRef<FoodLayer> ref(food);
            engine::Scene* owner = &scene;
            targets.push_back({food->sprite(), [ref, owner] {
                                   if (FoodLayer* still = ref.get()) feed(*owner, *still);
                               }});
        }
        return candidates;
    }
    for (engine::Button* button : engine::usableButtons(scope, kCanvas)) {
        targets.push_back(engine::buttonTarget(*button, kCanvas));
    }
    return candidates;
}

// The usable button in `scope` showing `picture`, or null.
engine::Button* buttonShowing(const engine::Node& scope, const std::string& picture) {
    // The picture name is compared exactly with the one the button describes, and only usable
    // buttons count, so a hidden or disabled one is not pressed by key.
    for (engine::Button* button : engine::usableButtons(scope, kCanvas)) {
        engine::NodeDescription description;
        button->describe(description);
        if (description.image == picture) return button;
    }
    return nullptr;
}

// Closes one thing per call, the settings before any dialog. It presses the dialog's own button,
// so closing by key takes the same path as by touch.
void closeTopmost(engine::Scene& scene) {
    if (settingsOpen(scene)) {
        SettingsLayer::toggleOn(scene);
        return;
    }
    const engine::Node* dialog = KeyControl::topmostDialog(scene);
    if (!dialog) return;
    if (dynamic_cast<const WebLayer*>(dialog)) {
        // The web page's way back is its back button.
        for (engine::Button* button : engine::usableButtons(*dialog, kCanvas)) {
            if (button->tag() == WebLayer::kBackButtonTag) {
                button->activate();
                return;
            }
        }
        // A web page without a usable back button stays open; the close pictures are not tried on
        // it.
        return;
    }
    // With both buttons present, "pb_close.png" wins over "skip.png". A dialog showing neither
    // stays open.
    for (const char* picture : kClosePictures) {
        if (engine::Button* close = buttonShowing(*dialog, picture)) {
            close->activate();
            return;
        }
    }
}

// The scene's ring, which also keeps whether the arrows went to the foods
// (Tab goes back to the buttons).
class FocusRing final : public engine::FocusRing {
public:
    // The flag is read each time candidates are gathered, so changing it needs no new ring.
    explicit FocusRing(engine::Scene& scene)
        : engine::FocusRing([this, &scene] { return candidatesOn(scene, foods); }) {}
    bool foods = false;
};

// Null during a transition too, so keys and the wheel do nothing while, for example, the title
// fades into the main scene.
engine::Scene* runningScene() {
    engine::Stage& stage = engine::Engine::current().stage();
    if (stage.inTransition()) return nullptr;
    return stage.runningScene();
}

}  // namespace

// The search starts at the scene's children. The cast only takes off the const added for the
// search.
engine::Node* KeyControl::topmostDialog(const engine::Node& scene) {
    const engine::Node* found = nullptr;
    for (const engine::Node* child : scene.children()) findTopmost(*child, found);
    return const_cast<engine::Node*>(found);
}

engine::FocusRing& KeyControl::ringOn(engine::Scene& scene) {
    // One ring per scene, made at the first key that needs it and found again by its tag. The
    // scene owns it, so a new scene starts with a new ring and `foods` false.
    if (auto* ring = dynamic_cast<FocusRing*>(scene.childByTag(kRingTag))) return *ring;
    FocusRing* ring = scene.addChild(std::make_unique<FocusRing>(scene), kRingZ, kRingTag);
    engine::TouchHandlers handlers;
    handlers.began = [ring](const engine::Touch&) {
        // The mouse is in use: the ring waits for the next key.
        ring->rest();
        ring->foods = false;
        // Returning false leaves the touch unclaimed, so the buttons and foods below still receive
        // it.
        return false;
    };
    ring->addTouchListener(std::move(handlers), engine::TouchPriority::fixed(kRingTouchPriority));
    return *ring;
}

// Back is handled first, since it needs no ring and must also work on the title. Next comes the
// bare title, and only then is a ring fetched or made.
void KeyControl::navigate(engine::NavigationCommand command) {
    engine::Scene* scene = runningScene();
    if (!scene) return;
    using Command = engine::NavigationCommand;
    if (command == Command::back) {
        closeTopmost(*scene);
        return;
    }
    const bool settings = settingsOpen(*scene);
    // An open settings panel stands in for the dialog, so the arrows below stay on its buttons and
    // do not switch to foods.
    const engine::Node* dialog = settings ? scene->childByTag(SettingsLayer::kTag) : topmostDialog(*scene);
    // With nothing open over the title, press acts as a touch and other commands are dropped. Once
    // the narration or help is showing, keys go to the ring as in other scenes.
    if (auto* title = layerOf<TitleScene>(*scene); title && !settings && !dialog) {
        if (command == Command::press) title->pressStart();
        return;
    }
    // The cast holds because ringOn() returns only this file's own FocusRing.
    auto& ring = static_cast<FocusRing&>(ringOn(*scene));
    switch (command) {
        case Command::press: ring.press(); break;
        case Command::next:
        case Command::previous:
            // Leaving the foods clears the ring first, so the move starts afresh among the buttons
            // and not from a food that is no longer a candidate.
            if (ring.foods) {
                ring.foods = false;
                ring.clear();
            }
            ring.move(command == Command::next ? engine::FocusMove::next : engine::FocusMove::previous);
            break;
        case Command::up:
        case Command::down:
        case Command::left:
        case Command::right: {
            // The first arrow with no dialog open switches from buttons to foods, with the same
            // clearing. Inside a dialog the arrows move among its buttons.
            if (!dialog && !ring.foods) {
                ring.foods = true;
                ring.clear();
            }
            const engine::FocusMove move = command == Command::up     ? engine::FocusMove::up
                                           : command == Command::down ? engine::FocusMove::down
                                           : command == Command::left ? engine::FocusMove::left
                                                                      : engine::FocusMove::right;
            ring.move(move);
            break;
        }
        case Command::pageUp:
        case Command::pageDown:
            // Paging applies to the agreement text alone. With the settings open, `dialog` is the
            // panel, so the cast fails and nothing scrolls behind it.
            if (auto* terms = dynamic_cast<AgreementLayer*>(const_cast<engine::Node*>(dialog))) {
                terms->scrollBy(command == Command::pageDown ? kPageScroll : -kPageScroll);
            }
            break;
        // Already handled above; the case is here so that the switch names each command.
        case Command::back: break;
    }
}

void KeyControl::scroll(float notches) {
    engine::Scene* scene = runningScene();
    if (!scene || settingsOpen(*scene)) return;
    engine::Node* dialog = topmostDialog(*scene);
    if (!dialog) return;
    if (auto* terms = dynamic_cast<AgreementLayer*>(dialog)) {
        // A notch towards the player brings the text below up.
        terms->scrollBy(-notches * kWheelScroll);
        return;
    }
    if (dynamic_cast<BookLayer*>(dialog) || dynamic_cast<NewsLayer*>(dialog) || dynamic_cast<HelpLayer*>(dialog)) {
        // One page per call whatever the size of the turn: -3 notches press the next-page button
        // once. If that button is not usable, nothing happens.
        if (engine::Button* turn = buttonShowing(*dialog, notches < 0 ? kNextPagePicture : kPreviousPagePicture)) {
            turn->activate();
        }
    }
}
