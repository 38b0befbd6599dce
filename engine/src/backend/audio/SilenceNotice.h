#ifndef MORVANE_BACKEND_AUDIO_SILENCENOTICE_H
#define MORVANE_BACKEND_AUDIO_SILENCENOTICE_H

namespace mv {

// Tells the log and stderr that the game goes on without sound, and why ("no audio device could
// be opened (...)"): the player would otherwise hear nothing while every load reports success.
void tellPlayingWithoutSound(const char* cause);

} // namespace mv

#endif
