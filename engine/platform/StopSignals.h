// SIGINT and SIGTERM as a request to stop: the window and headless loops ask
// between frames, end the run cleanly (the saved state flushed) and exit
// with 128 + the signal, as a shell expects of a program it interrupted. A
// read or write that may wait (a script from a pipe, a dump into a FIFO)
// polls wakeFd() beside its own descriptor, so a stop ends the wait too.
// SIGPIPE is ignored: a closed standard error is nothing to die of.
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
// Readable once a stop signal has arrived; -1 before install().
int wakeFd();

}  // namespace StopSignals

}  // namespace engine
