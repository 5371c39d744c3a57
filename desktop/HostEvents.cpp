// The host's callbacks the shells can raise, handed to the game's launcher.
#include "desktop/HostEvents.h"

#include "platform/GameLauncher.h"

namespace desktop {

std::vector<engine::HostEvent> hostEvents() {
    return {
        {"share-finished", engine::WindowKey::f5, false, [] { GameLauncher::onHostSocialFinished(); }},
        {"app-finished", engine::WindowKey::f6, true, [] { GameLauncher::onHostAppFinished(); }},
    };
}

}  // namespace desktop
