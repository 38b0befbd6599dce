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

_XDisplay* currentContextConnection() { return &desktop; }

int windowColourDepth(_XDisplay*, int& screenDepth) {
    screenDepth = 32;
    return 32;
}

ScreenArea wholeScreenArea(_XDisplay*) {
    return ScreenArea{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

// The desktop less the taskbar, and less the window's own title bar and borders, which Windows
// counts in a window's size and place: the window goes at the area's top-left corner, and the
// picture, inside its frame, is the rest.
ScreenArea usableScreenArea(_XDisplay* display) {
    RECT area {};
    if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0) || area.right <= area.left || area.bottom <= area.top)
        return wholeScreenArea(display);
    RECT frame {};
    AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW, FALSE, 0);
    const int width = (area.right - area.left) - (frame.right - frame.left);
    const int height = (area.bottom - area.top) - (frame.bottom - frame.top);
    if (width <= 0 || height <= 0)
        return ScreenArea{area.left, area.top, area.right - area.left, area.bottom - area.top};
    return ScreenArea{area.left, area.top, width, height};
}

} // namespace mv
