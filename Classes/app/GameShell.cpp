// The start-up steps the desktop and the phone share.
#include "app/GameShell.h"

#include "app/ContentCatalog.h"
#include "app/KeyControl.h"
#include "overlays/SettingsLayer.h"
#include "platform/GameLauncher.h"
#include "save/SettingsFile.h"

#include "engine/app/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Stage.h"

#include <system_error>

namespace GameShell {

// Ties the shell to the game at three points: a check of the list files on disk, the loading of
// the settings, and the callbacks for input and host events. The callbacks capture nothing and
// look up the running scene when they fire, so the hooks can be built before a scene exists.
std::optional<std::string> missingList(const std::filesystem::path& resources) {
    for (const std::string& list : ContentCatalog::namesOf(ContentKind::List)) {
        std::error_code ec;
        // The error_code form reports a failed lookup as false instead of throwing, so an
        // unreadable path or a folder of that name counts as missing.
        if (!std::filesystem::is_regular_file(resources / list, ec)) return list;
    }
    return std::nullopt;
}

void startSettings(const std::filesystem::path& dataDir, engine::Audio& audio) {
    GameSettings::current().replace(SettingsFile::read(dataDir));
    SettingsFile::keepWritten(dataDir);
    // Comes after the replace, so the audio gets the values just read.
    GameSettings::current().applyTo(audio);
}

engine::ShellHooks hooks() {
    engine::ShellHooks hooks;
    hooks.shareFinished = [] { GameLauncher::onHostSocialFinished(); };
    hooks.appFinished = [] { GameLauncher::onHostAppFinished(); };
    hooks.escapePressed = [] {
        if (engine::Scene* scene = engine::Engine::current().stage().runningScene()) SettingsLayer::toggleOn(*scene);
    };
    hooks.navigate = [](engine::NavigationCommand command) { KeyControl::navigate(command); };
    hooks.scrolled = [](float notches) { KeyControl::scroll(notches); };
    return hooks;
}

}  // namespace GameShell
