// When the main scene offers a share. The window opens for 10 s in every
// 60 s, the first time 50 s after the scene was made, and counts down while
// it is open; the offer shows only while the window is open and more than
// 900 s have passed since the last bonus stage began ("O344", which this
// class keeps). A clock set back never holds the window open or shut, nor the
// offer back, for longer than those spans.
//
//   ShareWindow window(now);                  // the main scene's creation
//   switch (window.update(now)) { ... }       // every frame
//   container->setVisible(window.isOfferShown(now));
#pragma once

#include "engine/core/Time.h"

class ShareWindow {
public:
    static constexpr engine::Seconds kOpen{10};
    static constexpr engine::Seconds kClosed{50};
    // The offer, and the LINE button of the share dialog, wait this long
    // after the last bonus stage began.
    static constexpr engine::Seconds kAfterBonus{900};

    // Closed; it first opens 50 s after `now`.
    explicit ShareWindow(engine::UnixTime now) : deadline_(now + kClosed) {}

    // What one frame did to the window.
    enum class Step {
        waiting,       // closed, and stays so
        opened,        // it opened at this frame
        countingDown,  // open, `remaining` seconds left
        closed,        // it closed at this frame
    };
    Step update(engine::UnixTime now);

    bool isOpen() const { return open_; }
    // When the window next opens or closes.
    engine::UnixTime deadline() const { return deadline_; }
    // The seconds left while open, 0 to 10.
    engine::Seconds remaining(engine::UnixTime now) const;
    // Whether the share button shows at `now`: the window is open and the
    // last bonus stage began more than 900 s ago.
    bool isOfferShown(engine::UnixTime now) const { return open_ && isLineOffered(now); }

    // ---- the last bonus stage ("O344") ----
    // When the last bonus stage began, never later than `now`: a time ahead
    // of the clock (the clock was set back) is taken as now and saved, so the
    // offer waits its 900 s at most. Absent, it reads as the epoch.
    static engine::UnixTime lastBonusStart(engine::UnixTime now);
    // Strictly more than 900 s since the last bonus stage began.
    static bool isLineOffered(engine::UnixTime now);
    // A bonus stage begins to play at `now`; flushes.
    static void bonusStageBegan(engine::UnixTime now);

private:
    engine::UnixTime deadline_;
    bool open_ = false;
};
