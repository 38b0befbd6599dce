#include "backend/desktop/ScreenArea.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <numeric>

namespace mv {

namespace {

// One CARDINAL property of the root window as longs (Xlib's format-32 representation); empty
// when it is not set.
bool readCardinals(Display* display, const char* name, long* values, long count) {
    const Atom property = XInternAtom(display, name, True);
    if (property == 0)
        return false;
    Atom type = 0;
    int format = 0;
    unsigned long items = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, DefaultRootWindow(display), property, 0, count, False,
                                          XA_CARDINAL, &type, &format, &items, &remaining, &data);
    const bool found = status == Success && type == XA_CARDINAL && format == 32 && items >= static_cast<unsigned long>(count);
    if (found)
        std::copy_n(reinterpret_cast<long*>(data), count, values);
    if (data)
        XFree(data);
    return found;
}

} // namespace

ScreenArea wholeScreenArea(_XDisplay* display) {
    const int screen = DefaultScreen(display);
    return ScreenArea{0, 0, DisplayWidth(display, screen), DisplayHeight(display, screen)};
}

ScreenArea usableScreenArea(_XDisplay* display) {
    const ScreenArea whole = wholeScreenArea(display);
    long desktop = 0;
    if (!readCardinals(display, "_NET_CURRENT_DESKTOP", &desktop, 1) || desktop < 0 || desktop > 63)
        desktop = 0;
    long areas[64 * 4];
    if (!readCardinals(display, "_NET_WORKAREA", areas, 4 * (desktop + 1)))
        return whole;
    const long* area = areas + 4 * desktop;
    // A work area outside the screen is a stale or broken property: the screen is safer.
    const int left = static_cast<int>(std::clamp(area[0], 0L, static_cast<long>(whole.width)));
    const int top = static_cast<int>(std::clamp(area[1], 0L, static_cast<long>(whole.height)));
    const int width = static_cast<int>(std::clamp(area[2], 0L, static_cast<long>(whole.width - left)));
    const int height = static_cast<int>(std::clamp(area[3], 0L, static_cast<long>(whole.height - top)));
    if (width == 0 || height == 0)
        return whole;
    return ScreenArea{left, top, width, height};
}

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
