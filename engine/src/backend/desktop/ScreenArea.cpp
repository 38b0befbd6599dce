/*
 * Finds where a window may go by reading the root window's properties. The current desktop's
 * number picks one group of four values from the work area list, which is then cut down to the
 * screen; a missing, short or empty area gives the whole screen.
 */
#include "backend/desktop/ScreenArea.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>

namespace mv {

namespace {

// One CARDINAL property of the root window as longs (Xlib's format-32 representation); empty
// when it is not set.
bool readCardinals(Display* display, const char* name, long* values, long count) {
    // True only looks the name up; 0 means no client has interned it, so no property can bear it.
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
    // Xlib can hand back a buffer even when the type or format does not match, so it is freed
    // either way.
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
    // Desktop 63 is the last whose four values fit in areas.
    if (!readCardinals(display, "_NET_CURRENT_DESKTOP", &desktop, 1) || desktop < 0 || desktop > 63)
        desktop = 0;
    long areas[64 * 4];
    // Desktop 2 asks for 12 values, of which its own start at index 8.
    if (!readCardinals(display, "_NET_WORKAREA", areas, 4 * (desktop + 1)))
        return whole;
    const long* area = areas + 4 * desktop;
    // A work area outside the screen is a stale or broken property: the screen is safer.
    const int left = static_cast<int>(std::clamp(area[0], 0L, static_cast<long>(whole.width)));
    const int top = static_cast<int>(std::clamp(area[1], 0L, static_cast<long>(whole.height)));
    // With left 100 on a 1920-pixel screen, a width of 1900 is cut to 1820.
    const int width = static_cast<int>(std::clamp(area[2], 0L, static_cast<long>(whole.width - left)));
    const int height = static_cast<int>(std::clamp(area[3], 0L, static_cast<long>(whole.height - top)));
    if (width == 0 || height == 0)
        return whole;
    return ScreenArea{left, top, width, height};
}

} // namespace mv
