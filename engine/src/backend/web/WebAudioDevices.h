#ifndef MORVANE_BACKEND_WEB_WEBAUDIODEVICES_H
#define MORVANE_BACKEND_WEB_WEBAUDIODEVICES_H

#include "backend/web/WebAudioDevice.h"

namespace mv {

// In a web build the process's audio device (audioDevice() of backend/audio/AudioDevices.h) is
// this one, made on first use; the web back end starts it on the player's first key or click.
WebAudioDevice& webAudioDevice();

} // namespace mv

#endif
