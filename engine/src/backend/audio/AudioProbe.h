#ifndef MORVANE_BACKEND_AUDIO_AUDIOPROBE_H
#define MORVANE_BACKEND_AUDIO_AUDIOPROBE_H

namespace mv {

// Whether OpenAL can open an output (OpenAlOutput), tried before the process's first audio call.
// The trial honours the user's choice of driver (ALSOFT_DRIVERS, an ALSOFT_CONF file) and tests
// that choice too. It runs in a child process, once per process (OpenAL Soft reads its driver
// choice once), since a sound server that does not answer can hold the opening up for as long as
// it likes; it ends within about ten seconds whatever the process does with its signals, and a
// device that does not answer by then counts as absent.
// Null when an output opened; otherwise why none did, as a phrase for a log line. When none
// opened, OpenAL Soft is pointed at its silent "null" driver, so that any other code in the
// process that calls it plays unheard instead of flooding.
const char* probeAudioOutput();

} // namespace mv

#endif
