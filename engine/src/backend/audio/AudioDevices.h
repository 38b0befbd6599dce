#ifndef MORVANE_BACKEND_AUDIO_AUDIODEVICES_H
#define MORVANE_BACKEND_AUDIO_AUDIODEVICES_H

#include "backend/AudioDevice.h"

namespace mv {

// The process's audio device, made on first use: the platform's own where the build has one,
// playing silently when no output opens.
AudioDevice& audioDevice();

} // namespace mv

#endif
