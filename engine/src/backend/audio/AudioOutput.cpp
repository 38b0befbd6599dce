#include "backend/audio/AudioOutput.h"

#include "backend/audio/ChildTrial.h"

#include <AL/alc.h>

#include <cstdlib>

namespace mv {

namespace {

bool probed = false;
bool silent = false;

// Long enough for a slow sound server to answer; a device that takes longer is taken as absent.
constexpr int PROBE_TIMEOUT_MS = 10000;

bool deviceOpens() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device)
        return false;
    alcCloseDevice(device);
    return true;
}

// OpenAL Soft reads its driver choice once per process, so the trial runs in a child.
bool deviceOpensInChild() { return trialPassesInChild(deviceOpens, PROBE_TIMEOUT_MS); }

} // namespace

void selectAudioOutput() {
    if (probed)
        return;
    probed = true;
    if (std::getenv("ALSOFT_DRIVERS"))
        return;
    if (!deviceOpensInChild()) {
        setenv("ALSOFT_DRIVERS", "null", 1);
        silent = true;
    }
}

bool isAudioSilent() { return silent; }

} // namespace mv
