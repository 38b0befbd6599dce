/*
 * Maps a channel count to the OpenAL format its 16-bit samples play in; counts such as 0, 3 and 5
 * fall through to AL_NONE.
 */
#include "backend/audio/ChannelFormat.h"

#include <AL/alext.h>

namespace mv {

ALenum channelFormat(unsigned int channelCount) {
    switch (channelCount) {
    case 1:
        return AL_FORMAT_MONO16;
    case 2:
        return AL_FORMAT_STEREO16;
    case 4:
        return AL_FORMAT_QUAD16;
    case 6:
        return AL_FORMAT_51CHN16;
    case 7:
        return AL_FORMAT_61CHN16;
    case 8:
        return AL_FORMAT_71CHN16;
    default:
        return AL_NONE;
    }
}

} // namespace mv
