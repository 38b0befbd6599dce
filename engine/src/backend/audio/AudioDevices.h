#ifndef MORVANE_BACKEND_AUDIO_AUDIODEVICES_H
#define MORVANE_BACKEND_AUDIO_AUDIODEVICES_H

#include "backend/AudioDevice.h"

namespace mv {

// The process's audio device, created on first use: OpenAL's when an output opens (AudioProbe.h),
// a silent one otherwise. It lives until the process ends.
AudioDevice& audioDevice();

// The device when it has been created and is not yet destroyed at exit, otherwise null: for
// records destroyed at exit, and for the frame loop's update, which should not create one.
AudioDevice* existingAudioDevice();

// Whether the process's device (made here when not yet) plays without sound, because no output
// opened or the output went away, and why, as a phrase ("no audio device could be opened
// (...)"); null while sound plays.
bool isAudioSilent();
const char* getAudioSilenceReason();

} // namespace mv

#endif
