// SIGINT and SIGTERM as a request to stop: the window and headless loops ask
// between frames, end the run cleanly (the saved state flushed) and exit
// with 128 + the signal, as a shell expects of a program it interrupted.
#pragma once

namespace engine {

namespace StopSignals {

// Installs the handlers (again after SDL may have put its own).
void install();
// The signal that asked to stop, or 0.
int received();
// 128 + the signal that asked to stop.
int exitCode();
// Forgets a received signal (tests).
void reset();

}  // namespace StopSignals

}  // namespace engine
