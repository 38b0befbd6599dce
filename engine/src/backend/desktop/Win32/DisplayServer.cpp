#include "backend/desktop/DisplayServer.h"
#include "backend/desktop/ScreenArea.h"

#include <windows.h>

// Windows has no display server to reach first: the "connection" only marks that one is there,
// so that the desktop back end opens its window the same way on every system.
struct _XDisplay {};

namespace mv {

namespace {

_XDisplay desktop;

} // namespace

_XDisplay* connectToDisplayServer() { return &desktop; }

void disconnectFromDisplayServer(_XDisplay*) {}

int windowColourDepth(_XDisplay*, int& screenDepth) {
    screenDepth = 32;
    return 32;
}

ScreenArea wholeScreenArea(_XDisplay*) {
    return ScreenArea{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

// The desktop less the taskbar, for a window placed inside it.
ScreenArea usableScreenArea(_XDisplay* display) {
    RECT area {};
    if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0) || area.right <= area.left || area.bottom <= area.top)
        return wholeScreenArea(display);
    return ScreenArea{area.left, area.top, area.right - area.left, area.bottom - area.top};
}

} // namespace mv
