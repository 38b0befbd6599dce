#include "backend/desktop/DisplayServer.h"

#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace mv {

namespace {

// How long a start-up waits for an X server that refuses it: a server resetting after its last
// client left (the previous program on it, say) takes tens of milliseconds to accept again.
constexpr std::chrono::milliseconds DISPLAY_RETRY_TIME(1000);
constexpr std::chrono::milliseconds DISPLAY_RETRY_PAUSE(5);

// What the window library asks for on a screen deep enough for it.
constexpr int USUAL_COLOUR_DEPTH = 32;
constexpr int FULL_COLOUR_DEPTH = 24;

bool isDoubleBufferedRgba(Display* display, XVisualInfo& visual) {
    int usesGl = 0;
    int rgba = 0;
    int doubleBuffered = 0;
    return glXGetConfig(display, &visual, GLX_USE_GL, &usesGl) == 0 && usesGl &&
           glXGetConfig(display, &visual, GLX_RGBA, &rgba) == 0 && rgba &&
           glXGetConfig(display, &visual, GLX_DOUBLEBUFFER, &doubleBuffered) == 0 && doubleBuffered;
}

} // namespace

_XDisplay* connectToDisplayServer() {
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name)
        return nullptr;
    const auto deadline = std::chrono::steady_clock::now() + DISPLAY_RETRY_TIME;
    for (;;) {
        Display* display = XOpenDisplay(nullptr);
        if (display || std::chrono::steady_clock::now() >= deadline)
            return display;
        std::this_thread::sleep_for(DISPLAY_RETRY_PAUSE);
    }
}

_XDisplay* currentContextConnection() { return glXGetCurrentDisplay(); }

void disconnectFromDisplayServer(_XDisplay* display) {
    if (display)
        XCloseDisplay(display);
}

int windowColourDepth(_XDisplay* display, int& screenDepth) {
    const int screen = DefaultScreen(display);
    screenDepth = DefaultDepth(display, screen);
    if (screenDepth >= FULL_COLOUR_DEPTH)
        return USUAL_COLOUR_DEPTH;
    int glx = 0;
    int glxEvents = 0;
    if (!glXQueryExtension(display, &glx, &glxEvents))
        return 0;
    XVisualInfo wanted{};
    wanted.screen = screen;
    wanted.depth = screenDepth;
    int count = 0;
    XVisualInfo* visuals = XGetVisualInfo(display, VisualScreenMask | VisualDepthMask, &wanted, &count);
    bool found = false;
    for (int i = 0; i < count && !found; ++i)
        found = (visuals[i].c_class == TrueColor || visuals[i].c_class == DirectColor) &&
                isDoubleBufferedRgba(display, visuals[i]);
    if (visuals)
        XFree(visuals);
    return found ? screenDepth : 0;
}

} // namespace mv
