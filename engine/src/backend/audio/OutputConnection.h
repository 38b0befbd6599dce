#ifndef MORVANE_BACKEND_AUDIO_OUTPUTCONNECTION_H
#define MORVANE_BACKEND_AUDIO_OUTPUTCONNECTION_H

namespace mv {

// Whether the output SFML plays to is still there. OpenAL Soft keeps a device that went away (a
// headset unplugged, the sound server restarted, the wave driver's disk full) and reports it
// through ALC_CONNECTED; SFML's music stream then spins a core. Only meaningful while SFML holds
// an audio resource, since it closes its device when the last one goes. SFML 3 pulls its streams
// from the output's own callback, so a lost output stops them instead, and this says true.
bool isOutputConnected();

} // namespace mv

#endif
