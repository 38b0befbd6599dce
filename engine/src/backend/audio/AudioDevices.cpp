#include "backend/audio/AudioDevices.h"

#include "backend/audio/AudioFiles.h"
#include "backend/audio/SilentAudioDevice.h"
// OpenAL Soft where it is to be had; SFML's own audio module (miniaudio) elsewhere.
#if MORVANE_AUDIO_THROUGH_SFML
#include "backend/audio/SfmlAudioDevice.h"
#else
#include "backend/audio/AudioProbe.h"
#include "backend/audio/OpenAlAudioDevice.h"
#endif

#include <cstdio>
#include <memory>

namespace mv {

namespace {

#if MORVANE_AUDIO_THROUGH_SFML
using OutputDevice = SfmlAudioDevice;
const char* probeOutput() { return SfmlAudioDevice::probe(); }
#else
using OutputDevice = OpenAlAudioDevice;
const char* probeOutput() { return probeAudioOutput(); }
#endif

const SilentFileChecks FILE_CHECKS = {soundFileDecodes, musicFileSeconds};

bool created = false;
bool destroyed = false;

// The probe's child opened the output moments ago; this process may still fail to.
const char* const GONE_SINCE_PROBED = "the output that answered a moment ago did not open";

struct ProcessAudio {
    std::unique_ptr<OutputDevice> output;
    std::unique_ptr<SilentAudioDevice> silent;
    char silentCause[256] = {};

    ProcessAudio() {
        const char* problem = probeOutput();
        if (!problem) {
            output.reset(new OutputDevice());
            if (output->isOpen())
                return;
            output.reset();
            problem = GONE_SINCE_PROBED;
        }
        std::snprintf(silentCause, sizeof silentCause, "no audio device could be opened (%s)", problem);
        silent.reset(new SilentAudioDevice(FILE_CHECKS, silentCause));
    }

    // Made on first use, so destroyed at exit before the records made earlier (the resource
    // tables), which then find no device to release into.
    ~ProcessAudio() { destroyed = true; }

    AudioDevice& device() { return output ? static_cast<AudioDevice&>(*output) : *silent; }
    const char* silenceReason() const { return output ? output->getSilenceReason() : silent->getSilenceReason(); }
};

ProcessAudio& processAudio() {
    static ProcessAudio audio;
    return audio;
}

} // namespace

AudioDevice& audioDevice() {
    if (destroyed) {
        // Asked for during exit, after the device went: a silent one, never destroyed.
        static SilentAudioDevice* const lateDevice = new SilentAudioDevice(FILE_CHECKS, nullptr);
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
