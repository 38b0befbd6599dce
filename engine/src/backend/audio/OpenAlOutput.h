#ifndef MORVANE_BACKEND_AUDIO_OPENALOUTPUT_H
#define MORVANE_BACKEND_AUDIO_OPENALOUTPUT_H

#include <AL/alc.h>

namespace mv {

// The output everything is mixed into: OpenAL's default device, as ALSOFT_DRIVERS or an
// ALSOFT_CONF file choose it, with a context of its own.
class OpenAlOutput {
public:
    OpenAlOutput() = default;
    ~OpenAlOutput();

    OpenAlOutput(const OpenAlOutput&) = delete;
    OpenAlOutput& operator=(const OpenAlOutput&) = delete;

    // False when no device opens, or one opens that cannot mix (no context): as good as none.
    bool open();
    bool isOpen() const { return m_context != nullptr; }

    // Makes this output's context the one OpenAL's calls act on. The current context belongs to
    // the whole process, and other code (SFML 2's own audio objects, a second output) may have
    // made another one current since.
    void select() const;

    // False once the device has gone away (a headset unplugged, the sound server restarted, the
    // wave driver's disk full): OpenAL Soft keeps such a device and reports it through
    // ALC_CONNECTED. Without that extension a lost device cannot be told from a working one.
    bool isConnected() const;

private:
    ALCdevice* m_device = nullptr;
    ALCcontext* m_context = nullptr;
};

} // namespace mv

#endif
