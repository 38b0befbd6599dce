#ifndef MORVANE_AUDIO_AUDIOHANDLE_H
#define MORVANE_AUDIO_AUDIOHANDLE_H

#include "backend/AudioDevice.h"

#include <string>

namespace mv {

// What a Sound and a Music do alike with their handle on the process's audio device (-1 while
// nothing is loaded) and their play count. The calls say which of the device's operations
// serve the kind: a sound's, or a music's.
struct AudioHandle {
    struct Calls {
        int (AudioDevice::*load)(const char* fileName);
        void (AudioDevice::*release)(int handle);
        void (AudioDevice::*play)(int handle, bool loop);
        void (AudioDevice::*stop)(int handle);
    };

    // Constants, so that a record destroyed at exit finds them whatever order the statics go in.
    static constexpr Calls SOUND = {&AudioDevice::loadSound, &AudioDevice::releaseSound, &AudioDevice::playSound,
                                    &AudioDevice::stopSound};
    static constexpr Calls MUSIC = {&AudioDevice::openMusic, &AudioDevice::releaseMusic, &AudioDevice::playMusic,
                                    &AudioDevice::stopMusic};

    // Gives the handle back, unless the device is gone already at exit, and with it the handle.
    static void release(int handle, const Calls& calls);
    // 0 when the file loaded: the handle then replaces the old one and the count starts again;
    // -1 leaves both as they were.
    static int load(const std::string& fileName, int& handle, int& playCount, const Calls& calls);
    // Without a handle nothing plays and nothing is counted.
    static void play(int handle, bool loop, int& playCount, const Calls& calls);
    static void stop(int handle, const Calls& calls);
};

} // namespace mv

#endif
