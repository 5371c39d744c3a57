// The file is a small JSON object; every key is optional (a missing one keeps
// its default) but a key of the wrong type or out of range marks the file as
// damaged, rather than guessing what was meant.
#include "save/GameSettings.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioVolume.h"

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::json;

constexpr const char* kMusicVolume = "musicVolume";
constexpr const char* kEffectsVolume = "effectsVolume";
constexpr const char* kMuted = "muted";
constexpr const char* kReducedFlashing = "reducedFlashing";
constexpr const char* kWindowWidth = "windowWidth";
constexpr const char* kWindowHeight = "windowHeight";
constexpr const char* kLanguage = "language";

std::optional<std::string> readVolume(const Json& json, const char* key, float* volume) {
    if (!json.contains(key)) return std::nullopt;
    const Json& value = json[key];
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

}  // namespace

GameSettings& GameSettings::current() {
    static GameSettings settings;
    return settings;
}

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

void GameSettings::setWindowSize(int width, int height) {
    if (width <= 0 || height <= 0 || width > kLargestWindowSide || height > kLargestWindowSide) return;
    if (width == values_.windowWidth && height == values_.windowHeight) return;
    values_.windowWidth = width;
    values_.windowHeight = height;
    changed();
}

void GameSettings::setLanguage(Language language) {
    if (values_.language == language) return;
    values_.language = language;
    changed();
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
    json[kMusicVolume] = values.musicVolume;
    json[kEffectsVolume] = values.effectsVolume;
    json[kMuted] = values.muted;
    json[kReducedFlashing] = values.reducedFlashing;
    json[kWindowWidth] = values.windowWidth;
    json[kWindowHeight] = values.windowHeight;
    if (values.language) json[kLanguage] = GameLanguage::code(*values.language);
    return json.dump(2) + "\n";
}

std::optional<GameSettings::Values> GameSettings::fromJson(std::string_view text, std::string* why) {
    const Json json = Json::parse(text.begin(), text.end(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        *why = "it is not a JSON object";
        return std::nullopt;
    }
    Values values;
    for (const auto& [key, ignored] : json.items()) {
        if (key != kMusicVolume && key != kEffectsVolume && key != kMuted && key != kReducedFlashing &&
            key != kWindowWidth && key != kWindowHeight && key != kLanguage) {
            *why = "it holds an unknown key \"" + key + "\"";
            return std::nullopt;
        }
    }
    for (const std::optional<std::string>& problem : {
             readVolume(json, kMusicVolume, &values.musicVolume),
             readVolume(json, kEffectsVolume, &values.effectsVolume),
             readFlag(json, kMuted, &values.muted),
             readFlag(json, kReducedFlashing, &values.reducedFlashing),
             readSide(json, kWindowWidth, &values.windowWidth),
             readSide(json, kWindowHeight, &values.windowHeight),
             readLanguage(json, &values.language),
         }) {
        if (problem) {
            *why = *problem;
            return std::nullopt;
        }
    }
    return values;
}
