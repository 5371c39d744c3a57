// The handler only notes the signal and writes a byte into a pipe of its own
// (both async-signal-safe): everything else happens on the game's thread
// when the loop next looks, or in the poll the byte wakes.
#include "engine/platform/StopSignals.h"

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <unistd.h>

namespace engine::StopSignals {

namespace {

volatile std::sig_atomic_t stopSignal = 0;
int wakePipe[2] = {-1, -1};

extern "C" void noteStop(int signal) {
    const int saved = errno;
    stopSignal = signal;
    if (wakePipe[1] >= 0) {
        const char byte = 1;
        [[maybe_unused]] const ssize_t ignored = ::write(wakePipe[1], &byte, 1);
    }
    errno = saved;
}

}  // namespace

void install() {
    if (wakePipe[0] < 0 && ::pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) != 0) wakePipe[0] = wakePipe[1] = -1;
    struct sigaction action {};
    action.sa_handler = noteStop;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    // A file grown past the size limit is a failed write the store reports,
    // not a reason to die.
    std::signal(SIGXFSZ, SIG_IGN);
    // Nor is a closed pipe: a log line nobody reads is no reason to stop.
    std::signal(SIGPIPE, SIG_IGN);
}

int received() { return stopSignal; }

int exitCode() { return 128 + stopSignal; }

void reset() {
    stopSignal = 0;
    char drained[64];
    while (wakePipe[0] >= 0 && ::read(wakePipe[0], drained, sizeof drained) > 0) {
    }
}

int wakeFd() { return wakePipe[0]; }

}  // namespace engine::StopSignals
