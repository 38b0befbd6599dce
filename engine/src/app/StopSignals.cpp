/*
 * Keeps a caught signal's number in one static variable that the handler writes and the frame loop
 * polls.
 */
#include "app/StopSignals.h"

#include "backend/StopRequest.h"

#include <morvane/core/Platform.h>

#include <csignal>

namespace mv {

namespace {

volatile std::sig_atomic_t caught = 0;

void rememberStopSignal(int signalNumber) { caught = signalNumber; }

} // namespace

void catchStopSignals() {
    // Cleared before the handler is installed, so that a signal arriving right afterwards is not
    // wiped out.
    caught = 0;
    forgetStopRequest();
    Platform::catchStopSignals(rememberStopSignal);
}

int caughtStopSignal() { return caught ? static_cast<int>(caught) : requestedStop(); }

const char* stopSignalName(int signalNumber) { return Platform::stopSignalName(signalNumber); }

} // namespace mv
