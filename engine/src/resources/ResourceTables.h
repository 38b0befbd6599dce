#ifndef MORVANE_RESOURCES_RESOURCETABLES_H
#define MORVANE_RESOURCES_RESOURCETABLES_H

#include <morvane/audio/Sound.h>

#include <string>

namespace mv {

// Forgets every sprite, sound and piece of music, as a fresh run has none; what plays stops.
// The testing kit starts each game of a process this way.
void forgetResources();

// The loaded sound with the label, or null, without the log line getSound writes for a miss.
const Sound* findLoadedSound(const std::string& label);

} // namespace mv

#endif
