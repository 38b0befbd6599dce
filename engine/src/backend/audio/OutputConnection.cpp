#include "backend/audio/OutputConnection.h"

#include <SFML/Config.hpp>

#if SFML_VERSION_MAJOR < 3
#include <AL/alc.h>
#include <AL/alext.h>
#endif

namespace mv {

#if SFML_VERSION_MAJOR >= 3

bool isOutputConnected() { return true; }

#else

bool isOutputConnected() {
    ALCcontext* context = alcGetCurrentContext();
    ALCdevice* device = context ? alcGetContextsDevice(context) : nullptr;
    if (!device)
        return false;
    // Without the extension a lost device cannot be told from a working one.
    if (!alcIsExtensionPresent(device, "ALC_EXT_disconnect"))
        return true;
    ALCint connected = 1;
    alcGetIntegerv(device, ALC_CONNECTED, 1, &connected);
    return connected != 0;
}

#endif

} // namespace mv
