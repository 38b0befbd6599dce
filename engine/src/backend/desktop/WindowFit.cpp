#include "backend/desktop/ScreenArea.h"

#include <algorithm>
#include <numeric>

namespace mv {

ScreenArea fitWindowToArea(int logicalWidth, int logicalHeight, ScreenArea usable) {
    if (logicalWidth <= usable.width && logicalHeight <= usable.height)
        return ScreenArea{usable.left, usable.top, logicalWidth, logicalHeight};
    // The picture's aspect in lowest terms (16:9 for 1920 x 1080); the window is an even multiple
    // of it, so that both of its halves are whole pixels.
    const int unit = std::gcd(logicalWidth, logicalHeight);
    const int across = logicalWidth / unit;
    const int down = logicalHeight / unit;
    int steps = std::min(usable.width / across, usable.height / down);
    steps -= steps % 2;
    steps = std::max(steps, 2);
    return ScreenArea{usable.left, usable.top, across * steps, down * steps};
}

} // namespace mv
