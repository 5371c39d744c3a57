// The start-up steps the desktop and the phone share.
#include "shell/GameShell.h"

#include "app/ContentCatalog.h"
#include "app/ContentLists.h"
#include "overlays/SettingsLayer.h"
#include "save/SettingsFile.h"

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Stage.h"

#include <system_error>

namespace GameShell {

// Walks the catalog's Japanese list names and stops at the first one with no regular file, so the
// result names a single file even when several are missing.
std::optional<std::string> missingList(const std::filesystem::path& resources, Language language) {
    // The catalog names the Japanese lists; every language has the same ones.
    const std::string japanese = ContentLists::kListPrefix;
    for (std::string list : ContentCatalog::namesOf(ContentKind::List)) {
        // Only a leading prefix is swapped for the language's own; a name without it is looked up
        // as it stands.
        if (list.starts_with(japanese)) list.replace(0, japanese.size(), GameLanguage::listPrefix(language));
        std::error_code ec;
        // The error_code form does not throw, so a path that cannot be examined counts as missing.
        if (!std::filesystem::is_regular_file(resources / list, ec)) return list;
    }
    return std::nullopt;
}

Language startLanguage(const std::filesystem::path& resources, Language wanted) {
    Language language = wanted;
    // Japanese is the fallback, so it is accepted here without a check; missingList() with its
    // default language covers it.
    if (language != Language::japanese) {
        if (const std::optional<std::string> missing = missingList(resources, language)) {
            engine::logLine(resources.string() + " holds no lists in \"" + GameLanguage::code(language) + "\" (" +
                            *missing + " is missing); playing in Japanese");
            language = Language::japanese;
        }
    }
    GameLanguage::use(language);
    return language;
}

void startSettings(const std::filesystem::path& dataDir, engine::Audio& audio) {
    // The stored values go in before keepWritten(), so loading them comes ahead of the changes it
    // is there to write, and the audio is set last from the loaded values.
    GameSettings::current().replace(SettingsFile::read(dataDir));
    SettingsFile::keepWritten(dataDir);
    GameSettings::current().applyTo(audio);
}

void escapePressed() {
    if (engine::Scene* scene = engine::Engine::current().stage().runningScene()) SettingsLayer::toggleOn(*scene);
}

}  // namespace GameShell
