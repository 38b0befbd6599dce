#ifndef MORVANE_BACKEND_AUDIO_CHANNELLAYOUT_H
#define MORVANE_BACKEND_AUDIO_CHANNELLAYOUT_H

namespace mv {

// Whether interleaved samples in this many channels play: mono, stereo, and the quad, 5.1, 6.1
// and 7.1 layouts; any other count does not.
bool isPlayableChannelCount(unsigned int channelCount);

} // namespace mv

#endif
