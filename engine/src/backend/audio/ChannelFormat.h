#ifndef MORVANE_BACKEND_AUDIO_CHANNELFORMAT_H
#define MORVANE_BACKEND_AUDIO_CHANNELFORMAT_H

#include <AL/al.h>

namespace mv {

// The OpenAL format of interleaved 16-bit samples in this many channels: mono, stereo, and the
// quad, 5.1, 6.1 and 7.1 layouts of OpenAL Soft's multichannel formats; AL_NONE for any other
// count, which does not play.
ALenum channelFormat(unsigned int channelCount);

} // namespace mv

#endif
