/*
 * Owns one OpenAL device and its context: open() makes both and selects the context, and the
 * destructor undoes them in reverse. A device whose context failed is kept, so a later open()
 * retries only the context.
 */
#include "backend/audio/OpenAlOutput.h"

#include <AL/alext.h>

namespace mv {

OpenAlOutput::~OpenAlOutput() {
    if (m_context) {
        // A context must not be current when it is destroyed, so it is let go first.
        if (alcGetCurrentContext() == m_context)
            alcMakeContextCurrent(nullptr);
        alcDestroyContext(m_context);
    }
    if (m_device)
        alcCloseDevice(m_device);
}

bool OpenAlOutput::open() {
    if (m_context)
        return true;
    if (!m_device)
        m_device = alcOpenDevice(nullptr);
    if (!m_device)
        return false;
    m_context = alcCreateContext(m_device, nullptr);
    if (!m_context)
        return false;
    select();
    return true;
}

void OpenAlOutput::select() const {
    if (m_context && alcGetCurrentContext() != m_context)
        alcMakeContextCurrent(m_context);
}

bool OpenAlOutput::isConnected() const {
    if (!m_device)
        return false;
    if (!alcIsExtensionPresent(m_device, "ALC_EXT_disconnect"))
        return true;
    ALCint connected = 1;
    alcGetIntegerv(m_device, ALC_CONNECTED, 1, &connected);
    return connected != 0;
}

} // namespace mv
