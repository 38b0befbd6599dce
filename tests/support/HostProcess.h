#ifndef MORVANE_HOST_PROCESS_H
#define MORVANE_HOST_PROCESS_H

#include <functional>

// Runs the body in a forked "host" process that an alarm ends, so that a call that hangs fails
// the test instead of hanging the test run; the body reports through the host's exit status.
// Returns the status as waitpid gives it.
int runInHost(const std::function<int()>& body, unsigned int alarmSeconds = 20);

#endif
