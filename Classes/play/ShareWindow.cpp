// The share window's rhythm and the wait after a bonus stage.
#include "play/ShareWindow.h"

#include "save/SaveKeys.h"

#include <algorithm>

ShareWindow::Step ShareWindow::update(engine::UnixTime now) {
    // A clock set back would otherwise hold the window open or shut for as
    // long as the jump.
    if (open_ && deadline_ > now + kOpen) deadline_ = now + kOpen;
    if (!open_ && deadline_ > now + kClosed) deadline_ = now + kClosed;

    if (!open_) {
        if (now < deadline_) return Step::waiting;
        deadline_ = now + kOpen;
        open_ = true;
        return Step::opened;
    }
    if (now < deadline_) return Step::countingDown;
    deadline_ = now + kClosed;
    open_ = false;
    return Step::closed;
}

engine::Seconds ShareWindow::remaining(engine::UnixTime now) const {
    if (!open_) return engine::Seconds{0};
    return std::clamp(deadline_ - now, engine::Seconds{0}, kOpen);
}

engine::UnixTime ShareWindow::lastBonusStart(engine::UnixTime now) {
    const engine::UnixTime last = SaveKeys::lastBonusStart().get();
    if (last <= now) return last;
    SaveKeys::lastBonusStart().set(now);
    SaveKeys::flush();
    return now;
}

bool ShareWindow::isLineOffered(engine::UnixTime now) { return lastBonusStart(now) + kAfterBonus < now; }

void ShareWindow::bonusStageBegan(engine::UnixTime now) {
    SaveKeys::lastBonusStart().set(now);
    SaveKeys::flush();
}
