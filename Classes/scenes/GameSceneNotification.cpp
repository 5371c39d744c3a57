// The main scene's come-back reminder, pushed back while the game is on
// screen, and its side of the server check that switches reviews and the ad
// dialog on ("SK6I").
#include "scenes/GameScene.h"

#include "app/GameManager.h"
#include "save/SaveKeys.h"
#include "platform/GameLauncher.h"
#include "platform/HttpConnectCQ.h"
#include "platform/LocalNotification.h"

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/events/EventBus.h"

namespace {
constexpr int kReminderSeconds = 48 * 3600;
// A reminder due in the small hours waits until about seven.
constexpr int kNightStart = 2;
constexpr int kNightEnd = 6;
constexpr int kWakeHour = 7;
constexpr int kAskServer = 1;
}  // namespace

void GameScene::updateNotificationStart(bool force) {
    const engine::UnixTime now = GameManager::now();
    const engine::UnixTime last = SaveKeys::reminderScheduled().get();
    // A last scheduling in the future only means the clock was set back; the
    // reminder is then refreshed at once rather than after the jump.
    if (!force && last <= now && last + kReminderRefreshSeconds >= now) return;

    const int h = GameManager::hour();
    const int extraHours = (h >= kNightStart && h <= kNightEnd) ? kWakeHour - h : 0;
    const int delay = extraHours * 3600 + kReminderSeconds;

    LocalNotification::cancel(kReminderNotificationSlot);
    const engine::Value words = GameManager::loadList(GameManager::kWordListFormat);
    const engine::ValueArray& texts = words["Push3s"].asArray();
    if (texts.empty()) {
        engine::logOnce("GameScene: the word list has no \"Push3s\" reminder texts");
    } else {
        const std::uint32_t index = engine::Engine::current().random().next() % texts.size();
        LocalNotification::show(texts[index].asString(), delay, kReminderNotificationSlot);
    }
    SaveKeys::reminderScheduled().set(now);
    SaveKeys::flush();
}

void GameScene::checkCqServer() {
    if (SaveKeys::serverCheck().get() == kAskServer) connectCQServer();
}

void GameScene::connectCQServer() {
    auto check = HttpConnectCQ::create();
    if (check) check->startConnect();
}

void GameScene::connectCQServerCallback(const engine::Event& event) {
    const int answer = event.intValue();
    if (answer == HttpConnectCQ::kAnswerAllowed) SaveKeys::serverCheckVersion().set(GameLauncher::getVersionNnmber());
    SaveKeys::serverCheck().set(answer);
    SaveKeys::flush();
}
