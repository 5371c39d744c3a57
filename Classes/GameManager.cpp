// The shared helpers. The clock and the random source are the engine's, so a
// headless run with a fixed clock and seed repeats exactly.
#include "GameManager.h"
#include "SaveKeys.h"

#include "engine/app/Engine.h"
#include "engine/content/PropertyList.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Stage.h"

#include <array>
#include <cstdio>

namespace {

constexpr engine::UnixTime kSecondsPerDay = 86400;
constexpr engine::UnixTime kSecondsPerHour = 3600;
constexpr engine::UnixTime kSecondsPerMinute = 60;
// The game's day runs in UTC+9 and is counted from 1 January 2013 there.
constexpr engine::UnixTime kUtcOffset = 9 * kSecondsPerHour;
constexpr engine::UnixTime kDayZero = 1356998400;  // 2013-01-01 00:00 UTC

// Random placement keeps clear of the screen's left edge and the bottom UI.
constexpr int kRandomLeftMargin = 100;
constexpr int kRandomBottom = 350;
constexpr int kRandomHeightCut = 720;

constexpr int kVariantCount = 5;
constexpr std::array<const char*, kVariantCount> kVariantSuffixes = {"_1", "_2", "_3", "_4", "_5"};
// Form 10 has no fourth and fifth picture of its own: it reuses its third.
constexpr int kFormWithThreePictures = 10;
constexpr std::array<const char*, kVariantCount> kThreePictureSuffixes = {"_1", "_2", "_3", "_3", "_3"};

// Seconds since day zero in UTC+9.
engine::UnixTime gameSeconds() { return GameManager::now() + kUtcOffset - kDayZero; }

// Remainder that stays within 0..divisor-1 even for a clock set before 2013,
// so the time of day is always a real time of day.
engine::UnixTime floorMod(engine::UnixTime value, engine::UnixTime divisor) {
    const engine::UnixTime r = value % divisor;
    return r < 0 ? r + divisor : r;
}

engine::UnixTime secondOfDay() { return floorMod(gameSeconds(), kSecondsPerDay); }

bool formReached(int form) {
    return SaveKeys::formReached(form).get();
}

}  // namespace

engine::UnixTime GameManager::now() { return engine::Engine::current().clock().now(); }

int GameManager::hour() { return static_cast<int>(secondOfDay() / kSecondsPerHour); }

int GameManager::minute() { return static_cast<int>((secondOfDay() % kSecondsPerHour) / kSecondsPerMinute); }

int GameManager::second() { return static_cast<int>((secondOfDay() % kSecondsPerHour) % kSecondsPerMinute); }

int GameManager::date() {
    const engine::UnixTime t = gameSeconds();
    return static_cast<int>((t - floorMod(t, kSecondsPerDay)) / kSecondsPerDay);
}

float GameManager::width() { return engine::Engine::current().stage().designSize().width; }

float GameManager::height() { return engine::Engine::current().stage().designSize().height; }

engine::Point GameManager::center() { return {width() / 2, height() / 2}; }

engine::Point GameManager::centerCharacter() { return center(); }

engine::Point GameManager::randomPoint() {
    engine::Random& random = engine::Engine::current().random();
    const std::uint32_t r1 = random.next();
    const std::uint32_t r2 = random.next();
    const auto spanX = static_cast<std::uint32_t>(static_cast<int>(width()) - kRandomLeftMargin);
    const auto spanY = static_cast<std::uint32_t>(static_cast<int>(height()) - kRandomHeightCut);
    return {static_cast<float>(r1 % spanX + kRandomLeftMargin), static_cast<float>(r2 % spanY + kRandomBottom)};
}

std::string GameManager::font() { return "fonts/arial.ttf"; }

engine::Color3 GameManager::fontColor() { return {0, 0, 0}; }

engine::Color3 GameManager::menuFontColor() { return {153, 76, 0}; }

engine::Color3 GameManager::bigMenuFontColor() { return {0, 0, 0}; }

engine::Color3 GameManager::btnFontColor() { return {255, 255, 255}; }

std::string GameManager::characterName(int variant, int form) {
    if (variant < 0 || variant >= kVariantCount) {
        engine::logOnce("no creature picture variant " + std::to_string(variant) + "; showing the standing one");
        variant = 0;
    }
    const auto& suffixes = form == kFormWithThreePictures ? kThreePictureSuffixes : kVariantSuffixes;
    char number[16];
    std::snprintf(number, sizeof number, "%02d", form);
    return std::string("character/character_") + number + suffixes[static_cast<std::size_t>(variant)] + ".png";
}

std::string GameManager::evolutionAvg() {
    int reached = 0;
    for (int form = 1; form <= kFormCount; ++form) {
        if (formReached(form)) ++reached;
    }
    // Single precision on purpose: it fixes how the percentage rounds.
    const int percent = static_cast<int>(static_cast<float>(reached) / static_cast<float>(kFormCount) * 100.0f);
    return "進行度 " + std::to_string(percent) + "％";
}

int GameManager::pageToStory(int page) {
    int count = 0;
    for (int form = 1; form <= kFormCount; ++form) {
        if (!formReached(form)) continue;
        if (count == page) return form;
        ++count;
    }
    return 0;
}

bool GameManager::isiPad() { return false; }

engine::Value GameManager::loadList(const char* format) {
    return engine::Value(engine::readDictionary(GameManager::format(format, kListPrefix)));
}

std::string GameManager::format(const char* format, const std::string& prefix) {
    std::string result = format ? format : "";
    const std::size_t slot = result.find("%s");
    if (slot != std::string::npos) result.replace(slot, 2, prefix);
    return result;
}
