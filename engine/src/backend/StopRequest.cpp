/*
 * Holds one signal number for the process; the first request stands, and later ones are ignored
 * until it is forgotten.
 */
#include "backend/StopRequest.h"

#include <csignal>

namespace mv {

namespace {

volatile std::sig_atomic_t g_requested = 0;

} // namespace

void requestStop(int signalNumber) {
    if (!g_requested)
        g_requested = signalNumber;
}

int requestedStop() { return g_requested; }

void forgetStopRequest() { g_requested = 0; }

} // namespace mv
