#ifndef MORVANE_BACKEND_AUDIO_CHILDTRIAL_H
#define MORVANE_BACKEND_AUDIO_CHILDTRIAL_H

namespace mv {

// Runs the trial in a forked child, with its standard output and error sent to /dev/null, and
// returns the trial's answer. Gives false when the child cannot be started, dies before it
// answers, or has not answered within the time; a child still running then is killed. Returns
// within about the time whatever the process does with its signals: the answer comes back
// through a pipe rather than the exit status (a process that ignores SIGCHLD has its children
// reaped before anyone can wait for them), and interrupted calls are resumed against the
// deadline.
bool trialPassesInChild(bool (*trial)(), int timeoutMilliseconds);

} // namespace mv

#endif
