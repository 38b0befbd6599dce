#ifndef MORVANE_BACKEND_DESKTOP_SCREENAREA_H
#define MORVANE_BACKEND_DESKTOP_SCREENAREA_H

// Xlib's own name for a connection, declared here so that its macros stay out of this header.
struct _XDisplay;

namespace mv {

// A box of whole pixels on the screen.
struct ScreenArea {
    int left;
    int top;
    int width;
    int height;
};

// The part of the screen a window may take: the window manager's work area for the current
// desktop when it publishes one (_NET_WORKAREA, which leaves out panels and docks), else the
// whole screen.
ScreenArea usableScreenArea(_XDisplay* display);
// The whole screen, for a full-screen window.
ScreenArea wholeScreenArea(_XDisplay* display);

// Where a window showing a picture of logicalWidth x logicalHeight pixels goes on the usable area.
// Where the picture fits, the window is that size at the area's top-left corner; otherwise it is
// the largest size of the picture's exact aspect that fits, in steps that keep the window's
// centre on a whole pixel, so that the centre and the corners map back onto the same places of
// the picture.
ScreenArea fitWindowToArea(int logicalWidth, int logicalHeight, ScreenArea usable);

} // namespace mv

#endif
