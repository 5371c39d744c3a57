// The asleep and awake spans.
#include "play/Awakening.h"

void Awakening::update() {
    if (!awake_ && timer_ > kAsleepSeconds) {
        timer_ = 0;
        awake_ = true;
    } else if (awake_ && timer_ > kAwakeSeconds) {
        timer_ = 0;
        awake_ = false;
    }
}
