/*
 * Decides once per process whether OpenAL can open a device, and falls back to its null driver
 * when it can't. A forked child makes the trial and reports through its exit status.
 */
#include <morvane/audio/AudioOutput.h>

#include <AL/alc.h>

#include <cstdlib>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace mv {

namespace {

bool probed = false;
bool silent = false;

// OpenAL Soft reads its driver choice once per process, so the trial runs in a child.
bool deviceOpensInChild() {
    const pid_t child = fork();
    if (child < 0)
        return false;
    if (child == 0) {
        const int devNull = open("/dev/null", O_WRONLY);
        if (devNull >= 0) {
            dup2(devNull, STDOUT_FILENO);
            dup2(devNull, STDERR_FILENO);
        }
        // SIGALRM ends a child stuck opening the device; WIFEXITED is then false, which counts as
        // failure.
        alarm(10);
        ALCdevice* device = alcOpenDevice(nullptr);
        const bool opened = device != nullptr;
        if (device)
            alcCloseDevice(device);
        // Skips the exit handlers and stdio buffers inherited from the parent.
        _exit(opened ? 0 : 1);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

void selectAudioOutput() {
    if (probed)
        return;
    probed = true;
    // A driver already chosen in the environment is kept untested.
    if (std::getenv("ALSOFT_DRIVERS"))
        return;
    if (!deviceOpensInChild()) {
        setenv("ALSOFT_DRIVERS", "null", 1);
        silent = true;
    }
}

bool isAudioSilent() { return silent; }

} // namespace mv
