/*
 * Formats the same message twice, for the log and, with a newline added, for stderr.
 */
#include "backend/audio/SilenceNotice.h"

#include <morvane/core/LogManager.h>

#include <cstdio>

namespace mv {

void tellPlayingWithoutSound(const char* cause) {
    LogManager::getInstance().logMessage("AudioOutput: %s; playing without sound.", cause);
    std::fprintf(stderr, "AudioOutput: %s; playing without sound.\n", cause);
}

} // namespace mv
