/*
 * Runs load, play, stop and release for both kinds of audio through the member pointers in Calls,
 * working on handles and counts that the callers own.
 */
#include "audio/AudioHandle.h"

#include "backend/audio/AudioDevices.h"

namespace mv {

void AudioHandle::release(int handle, const Calls& calls) {
    if (handle < 0)
        return;
    if (AudioDevice* device = existingAudioDevice())
        (device->*calls.release)(handle);
}

int AudioHandle::load(const std::string& fileName, int& handle, int& playCount, const Calls& calls) {
    AudioDevice& device = audioDevice();
    const int loaded = (device.*calls.load)(fileName.c_str());
    if (loaded < 0)
        return -1;
    // The old recording is released only once the new one has loaded, so a failed load leaves it
    // playable.
    if (handle >= 0)
        (device.*calls.release)(handle);
    handle = loaded;
    // A new recording, heard afresh.
    playCount = 0;
    return 0;
}

void AudioHandle::play(int handle, bool loop, int& playCount, const Calls& calls) {
    if (handle < 0)
        return;
    (audioDevice().*calls.play)(handle, loop);
    // Counts calls, whether or not the device was already playing this handle.
    ++playCount;
}

void AudioHandle::stop(int handle, const Calls& calls) {
    if (handle >= 0)
        (audioDevice().*calls.stop)(handle);
}

} // namespace mv
