#include "backend/audio/AudioProbe.h"

#include "backend/audio/ChildTrial.h"
#include "backend/audio/OpenAlOutput.h"

#include <morvane/core/Platform.h>

#include <cctype>
#include <cstddef>
#include <cstdio>
#include <cstdlib>

namespace mv {

namespace {

// Long enough for a slow sound server to answer.
constexpr int PROBE_TIMEOUT_MS = 10000;

// The very output the device will open.
bool outputOpens() {
    OpenAlOutput output;
    return output.open();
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

void keepOthersQuiet() { Platform::setEnvironment("ALSOFT_DRIVERS", "null", true); }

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
