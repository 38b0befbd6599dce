#include "backend/web/WebAudioDevices.h"

#include "backend/audio/AudioDevices.h"

namespace mv {

namespace {

bool created = false;

} // namespace

WebAudioDevice& webAudioDevice() {
    // Never destroyed: a page has no exit that would need the device gone.
    static WebAudioDevice* const device = new WebAudioDevice();
    created = true;
    return *device;
}

AudioDevice& audioDevice() { return webAudioDevice(); }

AudioDevice* existingAudioDevice() { return created ? &webAudioDevice() : nullptr; }

bool isAudioSilent() { return getAudioSilenceReason() != nullptr; }

const char* getAudioSilenceReason() {
    const WebAudioDevice& device = webAudioDevice();
    if (!device.isStarted())
        return "sound starts with the first key press or click";
    return device.isSilent() ? "the browser gives no audio output" : nullptr;
}

} // namespace mv
