#include "backend/audio/AudioDevices.h"

#include "backend/audio/AudioFiles.h"
#include "backend/audio/AudioProbe.h"
#include "backend/audio/SfmlAudioDevice.h"
#include "backend/audio/SilentAudioDevice.h"

#include <cstdio>
#include <memory>

namespace mv {

namespace {

const SilentFileChecks SFML_FILE_CHECKS = {soundFileDecodes, musicFileSeconds};

bool created = false;
bool destroyed = false;

struct ProcessAudio {
    std::unique_ptr<SfmlAudioDevice> sfml;
    std::unique_ptr<SilentAudioDevice> silent;
    char silentCause[256] = {};

    ProcessAudio() {
        if (const char* problem = probeAudioOutput()) {
            std::snprintf(silentCause, sizeof silentCause, "no audio device could be opened (%s)", problem);
            silent.reset(new SilentAudioDevice(SFML_FILE_CHECKS, silentCause));
        } else {
            sfml.reset(new SfmlAudioDevice());
        }
    }

    // Made on first use, so destroyed at exit before the records made earlier (the resource
    // tables), which then find no device to release into.
    ~ProcessAudio() { destroyed = true; }

    AudioDevice& device() { return sfml ? static_cast<AudioDevice&>(*sfml) : *silent; }
    const char* silenceReason() const { return sfml ? sfml->getSilenceReason() : silent->getSilenceReason(); }
};

ProcessAudio& processAudio() {
    static ProcessAudio audio;
    return audio;
}

} // namespace

AudioDevice& audioDevice() {
    if (destroyed) {
        // Asked for during exit, after the device went: a silent one, never destroyed.
        static SilentAudioDevice* const lateDevice = new SilentAudioDevice(SFML_FILE_CHECKS, nullptr);
        return *lateDevice;
    }
    AudioDevice& device = processAudio().device();
    created = true;
    return device;
}

AudioDevice* existingAudioDevice() { return created && !destroyed ? &processAudio().device() : nullptr; }

bool isAudioSilent() { return getAudioSilenceReason() != nullptr; }

const char* getAudioSilenceReason() {
    audioDevice();
    if (destroyed)
        return "the process is ending";
    return processAudio().silenceReason();
}

} // namespace mv
