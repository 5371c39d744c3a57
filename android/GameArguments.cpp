// Three flags, each with its value, in any order and each once; the two
// folders are required.
#include "android/GameArguments.h"

#include <algorithm>
#include <string_view>

// Walks the argument list as flag and value pairs, stopping at the first problem; a caller tests
// error before it uses the folders. Checks for the two folders come after the loop, since flags
// may arrive in any order. language() then works from the stored locale tag alone.
GameArguments GameArguments::parse(int argc, char** argv) {
    GameArguments out;
    // Starts over from an empty result, so a refusal carries its sentence and no half-filled
    // folders or locale.
    auto refuse = [&out](std::string sentence) {
        out = GameArguments{};
        out.error = std::move(sentence);
        return out;
    };
    for (int i = 1; i < argc; ++i) {
        // A null entry reads as "", which matches no flag and is refused as unknown.
        const std::string_view flag = argv[i] ? argv[i] : "";
        if (flag == "--locale") {
            // Empty can stand for "not given yet" because an empty value is refused below.
            if (!out.locale.empty()) return refuse("the host passed --locale twice");
            if (i + 1 >= argc || !argv[i + 1] || !*argv[i + 1])
                return refuse("the host passed --locale without its language tag");
            out.locale = argv[++i];
            continue;
        }
        std::filesystem::path* folder = flag == "--data-dir"    ? &out.dataDir
                                        : flag == "--resources" ? &out.resources
                                                                : nullptr;
        if (!folder) return refuse("the host passed an unknown argument \"" + std::string(flag) + "\"");
        if (!folder->empty()) return refuse("the host passed " + std::string(flag) + " twice");
        if (i + 1 >= argc || !argv[i + 1] || !*argv[i + 1])
            return refuse("the host passed " + std::string(flag) + " without its folder");
        *folder = argv[++i];
    }
    if (out.dataDir.empty()) return refuse("the host did not say where the saved state lives (--data-dir)");
    if (out.resources.empty()) return refuse("the host did not say where the content is (--resources)");
    return out;
}

Language GameArguments::language() const {
    // A language tag's parts are joined by '-', a locale's by '_'.
    std::string asLocale = locale;
    // "ja-JP" becomes "ja_JP"; an empty tag stays empty.
    std::replace(asLocale.begin(), asLocale.end(), '-', '_');
    return GameLanguage::fromLocale(asLocale.c_str(), nullptr, nullptr);
}
