// The creature's waking rhythm on the main scene: asleep for 120 s, then
// awake for 30 s, over and over, counted in frame time while the main
// scene's update runs (time in the bonus stage or with the game in the
// background does not count; time behind a dialog does). While awake every
// gain of the main scene is one and a half times larger. The rhythm starts
// afresh with each main scene, asleep.
//
// Frame time is the only clock here on purpose: what happens while the
// player is away is kept by the wall-clock rules (Charges, FoodReturns,
// ShareWindow), which count the time the game was closed and pull back what
// a clock set back left out of reach.
//
//   awakening.addFrameTime(dt);
//   awakening.update();
//   gain *= awakening.gainFactor();
#pragma once

class Awakening {
public:
    static constexpr float kAsleepSeconds = 120.0f;
    static constexpr float kAwakeSeconds = 30.0f;
    static constexpr float kAwakeGainFactor = 1.5f;

    void addFrameTime(float dt) { timer_ += dt; }
    // Wakes after more than 120 s asleep, falls asleep after more than 30 s
    // awake; either change starts the timer again.
    void update();

    bool isAwake() const { return awake_; }
    float gainFactor() const { return awake_ ? kAwakeGainFactor : 1.0f; }
    // Frame time gathered towards the next change.
    float timer() const { return timer_; }

private:
    float timer_ = 0;
    bool awake_ = false;
};
