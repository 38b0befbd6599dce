#include <morvane/core/Platform.h>

#include <csignal>

#include <windows.h>

namespace mv {

namespace {

// Windows has no hang-up signal; a closed console window arrives as a console event instead.
constexpr int HANG_UP = 1;

void (*stopHandler)(int) = nullptr;

BOOL WINAPI consoleEvent(DWORD event) {
    if (!stopHandler)
        return FALSE;
    switch (event) {
        case CTRL_C_EVENT: stopHandler(SIGINT); return TRUE;
        case CTRL_BREAK_EVENT: stopHandler(SIGTERM); return TRUE;
        case CTRL_CLOSE_EVENT: stopHandler(HANG_UP); return TRUE;
        default: return FALSE;
    }
}

} // namespace

void Platform::catchStopSignals(void (*handler)(int)) {
    const bool first = stopHandler == nullptr;
    stopHandler = handler;
    if (first)
        SetConsoleCtrlHandler(consoleEvent, TRUE);
    std::signal(SIGTERM, handler);
}

const char* Platform::stopSignalName(int signalNumber) {
    switch (signalNumber) {
        case SIGTERM: return "SIGTERM";
        case SIGINT: return "SIGINT";
        case HANG_UP: return "SIGHUP";
        default: return "signal";
    }
}

// Windows has no file size limit signal.
void Platform::surviveFileSizeLimit() {}

} // namespace mv
