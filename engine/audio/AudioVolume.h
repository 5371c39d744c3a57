// Helpers shared by the audio players: volume range and effect ids.
#pragma once

namespace engine {

// The first effect id handed out; 0 means "nothing is playing" and stopping
// it does nothing.
inline constexpr int kFirstEffectId = 1;
inline constexpr int kNoEffect = 0;

// Volumes run from 0 (silent) to 1 (full); anything else, NaN included, is
// brought into that range.
inline float clampVolume(float volume) {
    if (!(volume > 0.0f)) return 0.0f;
    return volume > 1.0f ? 1.0f : volume;
}

}  // namespace engine
