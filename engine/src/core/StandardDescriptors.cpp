/*
 * Hands the work to Platform, whose code differs per system.
 */
#include "core/StandardDescriptors.h"

#include <morvane/core/Platform.h>

namespace mv {

int openMissingStandardDescriptors() { return Platform::openMissingStandardDescriptors(); }

} // namespace mv
