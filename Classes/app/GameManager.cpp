// The shared helpers. The clock and the random source are the engine's, so a
// headless run with a fixed clock and seed repeats exactly.
#include "app/GameManager.h"
#include "save/SaveKeys.h"

#include "app/ContentCatalog.h"

#include "engine/app/Engine.h"
#include "engine/content/PropertyList.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Stage.h"

#include <algorithm>
#include <array>
#include <cmath>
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

engine::ViewScale GameManager::viewScale() {
    if (!engine::Engine::installed()) return {};
    const engine::Stage* stage = engine::Engine::current().stageOrNull();
    return stage ? stage->viewScale() : engine::ViewScale{};
}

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

namespace {

std::string pathText(const std::vector<std::string>& path) {
    std::string text;
    for (const std::string& key : path) text += (text.empty() ? "" : "/") + key;
    return text;
}

std::string numberText(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.10g", value);
    return text;
}

// Puts a number outside its range back in: the nearest end, the lowest for
// NaN. Said once per value, naming the list and the entry.
engine::Value repairedNumber(const engine::Value& value, const ListEntry& entry, const std::vector<std::string>& at) {
    if (!value.isInt() && !value.isReal()) return value;  // a wrong type is the content check's to find
    const double number = value.isInt() ? static_cast<double>(value.asInt()) : value.asReal();
    const ListNumberRange range = *entry.range;
    if (number >= range.lowest && number <= range.highest) return value;
    const double repaired = std::isnan(number) ? range.lowest : std::clamp(number, range.lowest, range.highest);
    engine::logOnce(entry.list + ": \"" + pathText(at) + "\" = " + numberText(number) + " is outside " +
                    numberText(range.lowest) + " to " + numberText(range.highest) + "; " + numberText(repaired) +
                    " is used");
    if (entry.type == ListValueType::Int) return engine::Value(static_cast<std::int64_t>(repaired));
    return engine::Value(repaired);
}

void repairNumbers(engine::ValueDictionary& dictionary, const ListEntry& entry, std::size_t depth,
                   std::vector<std::string>& at) {
    const std::string& step = entry.path[depth];
    const bool last = depth + 1 == entry.path.size();
    for (auto& [key, value] : dictionary) {
        if (step != "*" && key != step) continue;
        at.push_back(key);
        if (last) {
            value = repairedNumber(value, entry, at);
        } else if (value.isDictionary()) {
            engine::ValueDictionary inner = value.asDictionary();
            repairNumbers(inner, entry, depth + 1, at);
            value = engine::Value(std::move(inner));
        }
        at.pop_back();
    }
}

}  // namespace

engine::Value GameManager::loadList(const char* format) {
    const std::string name = GameManager::format(format, kListPrefix);
    engine::ValueDictionary root = engine::readDictionary(name);
    // The numbers the game computes with are kept in their ranges: a goal
    // past the int range or a gain that is no number would break the play.
    for (const ListEntry& entry : ContentCatalog::listEntries()) {
        if (entry.list != name || !entry.range || entry.path.empty()) continue;
        std::vector<std::string> at;
        repairNumbers(root, entry, 0, at);
    }
    return engine::Value(std::move(root));
}

std::string GameManager::format(const char* format, const std::string& prefix) {
    std::string result = format ? format : "";
    const std::size_t slot = result.find("%s");
    if (slot != std::string::npos) result.replace(slot, 2, prefix);
    return result;
}
