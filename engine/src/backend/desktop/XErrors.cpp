/*
 * Replaces Xlib's process-wide error handlers and records in one shared state whether the display
 * is lost. Both handlers report a fatal loss through loseDisplay, which acts only on the first;
 * other errors are logged and forgotten. catchXErrors starts a fresh record, watchWindow names the
 * window whose errors are fatal, and surviveLostConnection must be called for each connection.
 */
#include "backend/desktop/XErrors.h"

#include "backend/OpenFailure.h"

#include <morvane/core/LogManager.h>

#include <X11/Xlib.h>

#include <cstdlib>
#include <set>
#include <string>
#include <utility>

namespace mv {

namespace {

// Handlers run on whichever thread made the failing call; the window library and the engine
// draw on one.
struct XErrorState {
    bool installed = false;
    bool lost = false;
    unsigned long window = 0;
    // Pairs of error code and request code already logged since the last catchXErrors.
    std::set<std::pair<int, int>> told;
};

XErrorState& errorState() {
    static XErrorState state;
    return state;
}

std::string displayName() {
    const char* name = std::getenv("DISPLAY");
    // A null from getenv cannot be made into a string, so an unset DISPLAY reads as empty.
    return name ? name : "";
}

void loseDisplay(const std::string& logLine, const std::string& reason) {
    XErrorState& state = errorState();
    // The first reason stands: a connection that drops after the window was destroyed adds no
    // second line.
    if (state.lost)
        return;
    state.lost = true;
    // The line goes in as an argument, so a percent sign in DISPLAY or the error text is not read
    // as a format.
    LogManager::getInstance().logMessage("%s", logLine.c_str());
    setDisplayLoss(reason);
}

int onError(Display* display, XErrorEvent* error) {
    XErrorState& state = errorState();
    char text[160] = "";
    XGetErrorText(display, error->error_code, text, sizeof text);
    // Another error code on the same window, such as BadMatch, is not fatal; the test for 0 keeps
    // errors without a resource from matching when no window is watched.
    const bool aboutWindow = state.window != 0 && error->resourceid == state.window &&
                             (error->error_code == BadWindow || error->error_code == BadDrawable);
    if (aboutWindow) {
        loseDisplay("DesktopBackend: The window is gone (X error " + std::string(text) +
                        "): another program destroyed it; the frame loop ends.",
                    "another program destroyed the window");
        return 0;
    }
    if (state.lost)
        return 0;
    // insert reports true only for a new pair, so a request failing on every frame is logged once.
    if (state.told.insert(std::make_pair(static_cast<int>(error->error_code), static_cast<int>(error->request_code))).second)
        LogManager::getInstance().logMessage(
            "DesktopBackend: X error %s (request %d.%d, resource 0x%lx); the game goes on.", text,
            static_cast<int>(error->request_code), static_cast<int>(error->minor_code), error->resourceid);
    return 0;
}

int onConnectionLost(Display*) {
    const std::string name = displayName();
    loseDisplay("DesktopBackend: The connection to the X server at DISPLAY=" + name +
                    " is lost (the server ended, or another program had it close this one); the frame loop ends.",
                "the connection to the X server at DISPLAY=" + name + " was lost");
    // Once this returns, Xlib calls the connection's exit handler, which is runOn where
    // surviveLostConnection set it.
    return 0;
}

// Instead of Xlib's exit: the calls after the loss do nothing, and the frame loop ends at the
// back end's next poll.
void runOn(Display*, void*) {}

} // namespace

void catchXErrors() {
    XErrorState& state = errorState();
    // The loss and the logged pairs are reset on every call, while the watched window stays until
    // watchWindow changes it.
    state.lost = false;
    state.told.clear();
    if (state.installed)
        return;
    state.installed = true;
    XSetErrorHandler(onError);
    XSetIOErrorHandler(onConnectionLost);
}

void surviveLostConnection(_XDisplay* display) {
    if (display)
        XSetIOErrorExitHandler(display, runOn, nullptr);
}

void watchWindow(unsigned long window) { errorState().window = window; }

bool isDisplayLost() { return errorState().lost; }

} // namespace mv
