#include "backend/desktop/DisplayServer.h"

#include <X11/Xlib.h>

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

void disconnectFromDisplayServer(_XDisplay* display) {
    if (display)
        XCloseDisplay(display);
}

bool isSoftwareRenderer(const char* rendererName) {
    if (!rendererName)
        return false;
    const std::string name(rendererName);
    for (const char* software : {"llvmpipe", "softpipe", "Software Rasterizer", "SwiftShader", "swrast"})
        if (name.find(software) != std::string::npos)
            return true;
    return false;
}

} // namespace mv
