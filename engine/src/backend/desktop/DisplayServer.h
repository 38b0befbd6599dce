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

// The colour depth to ask the window library for on the connection's default screen. The window
// library creates its window without a border colour, which the X server refuses (BadMatch, and
// Xlib then ends the process) for a visual of another depth than the screen's; where it finds no
// OpenGL visual at all it dereferences nothing. So: 32 on a screen of 24 bits or more, as every
// desktop of today has; on a shallower one (15 or 16 bits, as VNC and xrdp sessions often have),
// the screen's own depth when it offers a double-buffered RGBA OpenGL visual of that depth; and
// 0 when it offers none (an 8-bit screen), where no window can be made. `screenDepth` is the
// screen's depth either way.
int windowColourDepth(_XDisplay* display, int& screenDepth);

// The connection of the current OpenGL context: the window library's own, which it draws and
// reads the window's events through; null without a current context.
_XDisplay* currentContextConnection();

// Whether the OpenGL renderer the name gives runs on the processor (Mesa's llvmpipe, say).
bool isSoftwareRenderer(const char* rendererName);

} // namespace mv

#endif
