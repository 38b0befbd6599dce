#include <morvane/core/Platform.h>

#include <csignal>

namespace mv {

namespace {

const int STOP_SIGNALS[] = {SIGTERM, SIGINT, SIGHUP};

} // namespace

void Platform::catchStopSignals(void (*handler)(int)) {
    for (const int signalNumber : STOP_SIGNALS) {
        struct sigaction current {};
        if (sigaction(signalNumber, nullptr, &current) != 0)
            continue;
        const bool ours = !(current.sa_flags & SA_SIGINFO) && current.sa_handler == handler;
        const bool untouched = !(current.sa_flags & SA_SIGINFO) && current.sa_handler == SIG_DFL;
        if (!ours && !untouched)
            continue;
        struct sigaction catching {};
        catching.sa_handler = handler;
        sigemptyset(&catching.sa_mask);
        // Restarted, so that no library call in the middle of a frame fails with EINTR.
        catching.sa_flags = SA_RESTART | SA_RESETHAND;
        sigaction(signalNumber, &catching, nullptr);
    }
}

const char* Platform::stopSignalName(int signalNumber) {
    switch (signalNumber) {
        case SIGTERM: return "SIGTERM";
        case SIGINT: return "SIGINT";
        case SIGHUP: return "SIGHUP";
        default: return "signal";
    }
}

// Past a file size limit (ulimit -f) the kernel would end the process at the next write; the
// write's failure is the caller's own to report instead. A handler the program set is left alone.
void Platform::surviveFileSizeLimit() {
    struct sigaction current {};
    if (sigaction(SIGXFSZ, nullptr, &current) == 0 && !(current.sa_flags & SA_SIGINFO) &&
        current.sa_handler == SIG_DFL)
        std::signal(SIGXFSZ, SIG_IGN);
}

} // namespace mv
