#ifndef MORVANE_DISPLAY_BACKENDCHOICE_H
#define MORVANE_DISPLAY_BACKENDCHOICE_H

#include <morvane/display/DisplayManager.h>

#include "backend/Backend.h"

#include <memory>

namespace mv {

// The back end a request names: DEFAULT_BACKEND is MORVANE_BACKEND when it names one, the
// platform's own otherwise (an unknown name is logged once and passed over).
BackendKind chooseBackend(BackendKind requested);

// A new, unopened back end of the kind; null when this build has none of it.
std::unique_ptr<Backend> createBackend(BackendKind kind);

// How the kind is written in MORVANE_BACKEND and the log.
const char* backendName(BackendKind kind);

} // namespace mv

#endif
