// The file is a small JSON object; every key is optional (a missing one keeps
// its default) but a key of the wrong type or out of range marks the file as
// damaged, rather than guessing what was meant.
#include "save/GameSettings.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioVolume.h"

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::json;

// Holds the game's settings in one shared object and turns them into JSON text and back. A setter
// that stores a value then hands the whole set to the listener, if there is one. Reading is all or
// nothing: fromJson fills a fresh set through one small reader per key, and a single complaint
// discards it. The readers share a contract: nothing returned means the key was absent or good, a
// text says what is wrong. The same key names serve both directions.
constexpr const char* kMusicVolume = "musicVolume";
constexpr const char* kEffectsVolume = "effectsVolume";
constexpr const char* kMuted = "muted";
constexpr const char* kReducedFlashing = "reducedFlashing";
constexpr const char* kWindowWidth = "windowWidth";
constexpr const char* kWindowHeight = "windowHeight";
constexpr const char* kWindowX = "windowX";
constexpr const char* kWindowY = "windowY";
constexpr const char* kWindowMaximized = "windowMaximized";
constexpr const char* kWindowFullscreen = "windowFullscreen";

bool sideInRange(int side) { return side > 0 && side <= GameSettings::kLargestWindowSide; }

bool positionInRange(const std::optional<int>& position) {
    return !position || (*position >= -GameSettings::kFarthestWindowPosition &&
                         *position <= GameSettings::kFarthestWindowPosition);
}
constexpr const char* kLanguage = "language";

std::optional<std::string> readVolume(const Json& json, const char* key, float* volume) {
    // This check has to come first: indexing a const JSON object with a missing key is undefined
    // in this library. Returning here also leaves the caller's default in place.
    if (!json.contains(key)) return std::nullopt;
    const Json& value = json[key];
    // The range is tested as a double, before narrowing to float, so a value just above 1 cannot
    // round down to 1 and pass.
    if (!value.is_number() || !(value.get<double>() >= 0.0 && value.get<double>() <= 1.0)) {
        return std::string(key) + " must be a number from 0 to 1";
    }
    *volume = value.get<float>();
    return std::nullopt;
}

std::optional<std::string> readFlag(const Json& json, const char* key, bool* flag) {
    if (!json.contains(key)) return std::nullopt;
    if (!json[key].is_boolean()) return std::string(key) + " must be true or false";
    *flag = json[key].get<bool>();
    return std::nullopt;
}

std::optional<std::string> readSide(const Json& json, const char* key, int* side) {
    if (!json.contains(key)) return std::nullopt;
    const Json& value = json[key];
    // A number written as 800.0 counts as a float here and is refused. The range is checked in 64
    // bits before narrowing, so 4294967297 cannot turn into 1.
    if (!value.is_number_integer() || value.get<std::int64_t>() < 0 ||
        value.get<std::int64_t>() > GameSettings::kLargestWindowSide) {
        return std::string(key) + " must be a whole number from 0 to " + std::to_string(GameSettings::kLargestWindowSide);
    }
    *side = value.get<int>();
    return std::nullopt;
}

std::optional<std::string> readLanguage(const Json& json, std::optional<Language>* language) {
    if (!json.contains(kLanguage)) return std::nullopt;
    const Json& value = json[kLanguage];
    // A value that is not a string and an unknown code both end as no language, and so get the
    // same complaint listing the accepted codes.
    const std::optional<Language> known =
        value.is_string() ? GameLanguage::fromCode(value.get<std::string>()) : std::nullopt;
    if (!known) {
        std::string codes;
        for (Language each : GameLanguage::all())
            codes += (codes.empty() ? "\"" : " or \"") + GameLanguage::code(each) + "\"";
        return std::string(kLanguage) + " must be " + codes;
    }
    *language = known;
    return std::nullopt;
}

// An absent position is a window to centre.
std::optional<std::string> readPosition(const Json& json, const char* key, std::optional<int>* position) {
    if (!json.contains(key)) return std::nullopt;
    const Json& value = json[key];
    if (!value.is_number_integer() || value.get<std::int64_t>() < -GameSettings::kFarthestWindowPosition ||
        value.get<std::int64_t>() > GameSettings::kFarthestWindowPosition) {
        return std::string(key) + " must be a whole number from " +
               std::to_string(-GameSettings::kFarthestWindowPosition) + " to " +
               std::to_string(GameSettings::kFarthestWindowPosition);
    }
    *position = value.get<int>();
    return std::nullopt;
}

}  // namespace

GameSettings& GameSettings::current() {
    static GameSettings settings;
    return settings;
}

// Stores the set as given, with no clamping or range check and without calling the listener.
void GameSettings::replace(const Values& values) { values_ = values; }

void GameSettings::setMusicVolume(float volume) {
    values_.musicVolume = engine::clampVolume(volume);
    changed();
}

void GameSettings::setEffectsVolume(float volume) {
    values_.effectsVolume = engine::clampVolume(volume);
    changed();
}

void GameSettings::setMuted(bool muted) {
    values_.muted = muted;
    changed();
}

void GameSettings::setReducedFlashing(bool reduced) {
    values_.reducedFlashing = reduced;
    changed();
}

void GameSettings::setWindowPlace(const engine::WindowPlace& place) {
    Values next = values_;
    // Size and position are judged apart: a width of 0 keeps the stored size, yet a good position
    // and both window flags are still taken.
    if (sideInRange(place.width) && sideInRange(place.height)) {
        next.windowWidth = place.width;
        next.windowHeight = place.height;
    }
    // Both coordinates or neither: two absent ones clear the stored position, while a lone x
    // leaves it unchanged.
    if (positionInRange(place.x) && positionInRange(place.y) && place.x.has_value() == place.y.has_value()) {
        next.windowX = place.x;
        next.windowY = place.y;
    }
    next.windowMaximized = place.maximized;
    next.windowFullscreen = place.fullscreen;
    // Reporting the same place again stays silent, so the listener is not called for nothing.
    if (next == values_) return;
    values_ = next;
    changed();
}

void GameSettings::setLanguage(Language language) {
    if (values_.language == language) return;
    values_.language = language;
    changed();
}

engine::WindowPlace GameSettings::windowPlace() const {
    return engine::WindowPlace{values_.windowX, values_.windowY, values_.windowWidth, values_.windowHeight,
                       values_.windowMaximized, values_.windowFullscreen};
}

void GameSettings::applyTo(engine::Audio& audio) const {
    audio.setMusicVolume(values_.musicVolume);
    audio.setEffectsVolume(values_.effectsVolume);
    audio.setMuted(values_.muted);
}

void GameSettings::changed() {
    if (listener_) listener_(values_);
}

std::string GameSettings::toJson(const Values& values) {
    Json json = Json::object();
    // A float widens to double here, so 0.7 is written as roughly 0.69999999; reading it back as a
    // float gives the same value.
    json[kMusicVolume] = values.musicVolume;
    json[kEffectsVolume] = values.effectsVolume;
    json[kMuted] = values.muted;
    json[kReducedFlashing] = values.reducedFlashing;
    json[kWindowWidth] = values.windowWidth;
    json[kWindowHeight] = values.windowHeight;
    // A lone coordinate is left out, because fromJson refuses a file that has just one.
    if (values.windowX && values.windowY) {
        json[kWindowX] = *values.windowX;
        json[kWindowY] = *values.windowY;
    }
    json[kWindowMaximized] = values.windowMaximized;
    json[kWindowFullscreen] = values.windowFullscreen;
    if (values.language) json[kLanguage] = GameLanguage::code(*values.language);
    return json.dump(2) + "\n";
}

std::optional<GameSettings::Values> GameSettings::fromJson(std::string_view text, std::string* why) {
    // The last argument turns exceptions off: broken text yields a discarded value, which the next
    // check catches together with valid JSON of another kind, such as an array.
    const Json json = Json::parse(text.begin(), text.end(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        *why = "it is not a JSON object";
        return std::nullopt;
    }
    Values values;
    // A key added to toJson must be listed here too, or the game would refuse the file it has
    // written itself.
    for (const auto& [key, ignored] : json.items()) {
        if (key != kMusicVolume && key != kEffectsVolume && key != kMuted && key != kReducedFlashing &&
            key != kWindowWidth && key != kWindowHeight && key != kWindowX && key != kWindowY &&
            key != kWindowMaximized && key != kWindowFullscreen && key != kLanguage) {
            *why = "it holds an unknown key \"" + key + "\"";
            return std::nullopt;
        }
    }
    // The braced list runs every reader, in order, before the loop looks at any result; with
    // several bad keys, the first in this list is the one reported.
    for (const std::optional<std::string>& problem : {
             readVolume(json, kMusicVolume, &values.musicVolume),
             readVolume(json, kEffectsVolume, &values.effectsVolume),
             readFlag(json, kMuted, &values.muted),
             readFlag(json, kReducedFlashing, &values.reducedFlashing),
             readSide(json, kWindowWidth, &values.windowWidth),
             readSide(json, kWindowHeight, &values.windowHeight),
             readPosition(json, kWindowX, &values.windowX),
             readPosition(json, kWindowY, &values.windowY),
             readFlag(json, kWindowMaximized, &values.windowMaximized),
             readFlag(json, kWindowFullscreen, &values.windowFullscreen),
             readLanguage(json, &values.language),
         }) {
        if (problem) {
            *why = *problem;
            return std::nullopt;
        }
    }
    // Each reader sees one key, so the pair can be judged only once both have run.
    if (values.windowX.has_value() != values.windowY.has_value()) {
        *why = "windowX and windowY come together";
        return std::nullopt;
    }
    return values;
}
