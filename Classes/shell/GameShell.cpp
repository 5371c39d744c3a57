// The start-up steps the desktop and the phone share.
#include "shell/GameShell.h"

#include "app/ContentCatalog.h"
#include "overlays/SettingsLayer.h"
#include "save/SettingsFile.h"

#include "engine/app/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Stage.h"

#include <system_error>

namespace GameShell {

std::optional<std::string> missingList(const std::filesystem::path& resources) {
    for (const std::string& list : ContentCatalog::namesOf(ContentKind::List)) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(resources / list, ec)) return list;
    }
    return std::nullopt;
}

void startSettings(const std::filesystem::path& dataDir, engine::Audio& audio) {
    GameSettings::current().replace(SettingsFile::read(dataDir));
    SettingsFile::keepWritten(dataDir);
    GameSettings::current().applyTo(audio);
}

void escapePressed() {
    if (engine::Scene* scene = engine::Engine::current().stage().runningScene()) SettingsLayer::toggleOn(*scene);
}

}  // namespace GameShell
