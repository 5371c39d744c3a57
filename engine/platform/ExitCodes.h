// The exit codes of a run of the game, the same for every shell (the
// desktop's window and headless runs, the phone's main).
#pragma once

namespace engine {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;   // could not start (data directory in use, no video)
inline constexpr int kExitBadInput = 2;  // a bad flag or script line
// The run ended but its last state could not be saved (a full disk, a
// read-only file); the reason is said on standard error.
inline constexpr int kExitNotSaved = 3;
// SIGINT and SIGTERM end a run with 128 + the signal (130, 143).

}  // namespace engine
