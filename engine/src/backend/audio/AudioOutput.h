#ifndef MORVANE_AUDIOOUTPUT_H
#define MORVANE_AUDIOOUTPUT_H

namespace mv {

// Chooses OpenAL Soft's output before the first audio call. When no device opens, SFML's
// streaming thread would flood stderr with errors and spin; the silent "null" driver is chosen
// instead, so sounds still load and play, unheard. A driver chosen through ALSOFT_DRIVERS or an
// ALSOFT_CONF file (the "wave" driver records the mix to a file) is left alone.
// Runs its probe once per process; later calls do nothing. The probe opens the device in a child
// process and ends within about ten seconds whatever the process does with its signals (a
// device that does not answer by then counts as absent).
void selectAudioOutput();

// Whether the probe fell back to the silent driver.
bool isAudioSilent();

} // namespace mv

#endif
