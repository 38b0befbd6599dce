#include "backend/audio/AudioProbe.h"

#include "backend/audio/ChildTrial.h"

#include <SFML/Config.hpp>

#if SFML_VERSION_MAJOR >= 3
#include <SFML/Audio/PlaybackDevice.hpp>
#else
#include <AL/alc.h>
#endif

#include <cctype>
#include <cstddef>
#include <cstdio>
#include <cstdlib>

namespace mv {

namespace {

// Long enough for a slow sound server to answer.
constexpr int PROBE_TIMEOUT_MS = 10000;

#if SFML_VERSION_MAJOR >= 3

bool outputOpens() { return sf::PlaybackDevice::getDefaultDevice().has_value(); }

const char* reasonNoneOpened() { return "the system has no playback device"; }

void keepOthersQuiet() {}

#else

// A device that opens but cannot mix (no context) is as good as none to SFML.
bool outputOpens() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device)
        return false;
    ALCcontext* context = alcCreateContext(device, nullptr);
    const bool mixes = context != nullptr;
    if (context)
        alcDestroyContext(context);
    alcCloseDevice(device);
    return mixes;
}

const char* reasonNoneOpened() {
    const char* drivers = std::getenv("ALSOFT_DRIVERS");
    if (!drivers)
        return "no sound card or sound server answered";
    static char reason[160];
    // The line also goes to a terminal, where control bytes would do harm.
    char shown[65] = {};
    for (std::size_t i = 0; i + 1 < sizeof shown && drivers[i]; ++i)
        shown[i] = std::isprint(static_cast<unsigned char>(drivers[i])) ? drivers[i] : '?';
    std::snprintf(reason, sizeof reason, "ALSOFT_DRIVERS=\"%s\" names no driver that opens", shown);
    return reason;
}

void keepOthersQuiet() { setenv("ALSOFT_DRIVERS", "null", 1); }

#endif

} // namespace

const char* probeAudioOutput() {
    static bool probed = false;
    static const char* problem = nullptr;
    if (probed)
        return problem;
    probed = true;
    if (!trialPassesInChild(outputOpens, PROBE_TIMEOUT_MS)) {
        problem = reasonNoneOpened();
        keepOthersQuiet();
    }
    return problem;
}

} // namespace mv
