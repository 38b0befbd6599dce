/*
 * Forks a child that runs the body and exits with its result, while the parent waits and returns
 * the raw status.
 */
#include "HostProcess.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>

int runInHost(const std::function<int()>& body, unsigned int alarmSeconds) {
    std::fflush(nullptr);
    const pid_t host = fork();
    if (host == 0) {
        // A handler or an ignored SIGALRM inherited from the parent would stop the alarm from
        // ending the host.
        signal(SIGALRM, SIG_DFL);
        alarm(alarmSeconds);
        _exit(body());
    }
    int status = 0;
    while (waitpid(host, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}
