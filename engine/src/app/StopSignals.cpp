#include "app/StopSignals.h"

#include "backend/StopRequest.h"

#include <csignal>

namespace mv {

namespace {

const int STOP_SIGNALS[] = {SIGTERM, SIGINT, SIGHUP};

volatile std::sig_atomic_t caught = 0;

void rememberStopSignal(int signalNumber) { caught = signalNumber; }

} // namespace

void catchStopSignals() {
    caught = 0;
    forgetStopRequest();
    for (const int signalNumber : STOP_SIGNALS) {
        struct sigaction current {};
        if (sigaction(signalNumber, nullptr, &current) != 0)
            continue;
        const bool ours = !(current.sa_flags & SA_SIGINFO) && current.sa_handler == rememberStopSignal;
        const bool untouched = !(current.sa_flags & SA_SIGINFO) && current.sa_handler == SIG_DFL;
        if (!ours && !untouched)
            continue;
        struct sigaction catching {};
        catching.sa_handler = rememberStopSignal;
        sigemptyset(&catching.sa_mask);
        // Restarted, so that no library call in the middle of a frame fails with EINTR.
        catching.sa_flags = SA_RESTART | SA_RESETHAND;
        sigaction(signalNumber, &catching, nullptr);
    }
}

int caughtStopSignal() { return caught ? static_cast<int>(caught) : requestedStop(); }

const char* stopSignalName(int signalNumber) {
    switch (signalNumber) {
        case SIGTERM: return "SIGTERM";
        case SIGINT: return "SIGINT";
        case SIGHUP: return "SIGHUP";
        default: return "signal";
    }
}

} // namespace mv
