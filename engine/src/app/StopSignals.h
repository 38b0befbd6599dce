#ifndef MORVANE_APP_STOPSIGNALS_H
#define MORVANE_APP_STOPSIGNALS_H

namespace mv {

// SIGTERM, SIGINT and SIGHUP ask a program to end. Caught, they only leave their number for the
// frame loop to read between frames, so that the loop ends cleanly and the program can save what
// it keeps and give back its window or terminal. Each is caught only while its disposition is
// still the default: one the program ignores (SIGHUP under nohup) or handles itself is left so.
// The catch lasts for one signal: a second one, while a stuck program fails to end, acts as it
// would have without the engine. Also forgets any signal caught before.
void catchStopSignals();

// The stop signal caught since catchStopSignals, or the one a back end asked for (requestStop: a
// terminal that hung up without SIGHUP), or 0.
int caughtStopSignal();

// "SIGTERM", "SIGINT", "SIGHUP"; "signal" for any other number.
const char* stopSignalName(int signalNumber);

} // namespace mv

#endif
