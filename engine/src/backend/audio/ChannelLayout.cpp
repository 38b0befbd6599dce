/*
 * Tests a channel count against the playable ones; 0, 3 and 5 fail.
 */
#include "backend/audio/ChannelLayout.h"

namespace mv {

bool isPlayableChannelCount(unsigned int channelCount) {
    return channelCount == 1 || channelCount == 2 || channelCount == 4 || (channelCount >= 6 && channelCount <= 8);
}

} // namespace mv
