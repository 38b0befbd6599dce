#ifndef MORVANE_BACKEND_STOPREQUEST_H
#define MORVANE_BACKEND_STOPREQUEST_H

namespace mv {

// A back end that finds the player's terminal or display gone asks the program to end as the
// matching signal would, whether or not that signal reached the process (SIGHUP is ignored under
// nohup): a terminal that hung up asks with SIGHUP. The frame loop reads it with the stop signals
// it catches, so the program saves what it keeps and ends as on the signal. Async-signal-safe.
void requestStop(int signalNumber);
// The signal asked for since the last forgetStopRequest, or 0.
int requestedStop();
void forgetStopRequest();

} // namespace mv

#endif
