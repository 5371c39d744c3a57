// A two-digit countdown drawn with the "bonus_count_%d.png" digits: the
// share offer's 10-to-1 on the main scene and the bonus stage's 30 seconds.
// Each place holds the ten digits, hidden, and shows one of them; a number
// outside 0..99 shows as its nearest end.
//
//   CountdownDigits* digits = addChild(CountdownDigits::create({90, y}, {135, y}, 4000, 5000));
//   digits->show(remaining);
#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"

#include <memory>

class CountdownDigits : public engine::Layer {
public:
    // The tens at `tensAt` tagged `tensTag` + digit, the ones at `onesAt`
    // tagged `onesTag` + digit (positions in the parent's space).
    static std::unique_ptr<CountdownDigits> create(engine::Point tensAt, engine::Point onesAt, int tensTag,
                                                   int onesTag);

    // Shows `seconds` (clamped to 0..99); a digit that is missing stays
    // missing and the other place still shows.
    void show(engine::Seconds seconds);

private:
    CountdownDigits(int tensTag, int onesTag) : tensTag_(tensTag), onesTag_(onesTag) {}
    void addPlace(engine::Point at, int tag);

    int tensTag_;
    int onesTag_;
};
