#ifndef MORVANE_BACKEND_DESKTOP_DISPLAYSERVER_H
#define MORVANE_BACKEND_DESKTOP_DISPLAYSERVER_H

// Xlib's own name for a connection, declared here so that its macros stay out of this header.
struct _XDisplay;

namespace mv {

// A connection of our own to the X server named by DISPLAY, or null when DISPLAY is unset or no
// server answers within about a second. SFML aborts the process when it cannot reach a server,
// so this comes first; the caller keeps it open until the window exists, since a server whose
// last client leaves resets, and SFML's connection, made right after, would land in that reset.
_XDisplay* connectToDisplayServer();
void disconnectFromDisplayServer(_XDisplay* display);

// Whether the OpenGL renderer the name gives runs on the processor (Mesa's llvmpipe, say).
bool isSoftwareRenderer(const char* rendererName);

} // namespace mv

#endif
