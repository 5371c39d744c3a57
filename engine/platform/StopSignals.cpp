// The handler only notes the signal: everything else happens on the game's
// thread when the loop next looks.
#include "engine/platform/StopSignals.h"

#include <csignal>

namespace engine::StopSignals {

namespace {

volatile std::sig_atomic_t stopSignal = 0;

extern "C" void noteStop(int signal) { stopSignal = signal; }

}  // namespace

void install() {
    struct sigaction action {};
    action.sa_handler = noteStop;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    // A file grown past the size limit is a failed write the store reports,
    // not a reason to die.
    std::signal(SIGXFSZ, SIG_IGN);
}

int received() { return stopSignal; }

int exitCode() { return 128 + stopSignal; }

void reset() { stopSignal = 0; }

}  // namespace engine::StopSignals
