#ifndef MORVANE_BACKEND_DESKTOP_NEWWINDOWMOVER_H
#define MORVANE_BACKEND_DESKTOP_NEWWINDOWMOVER_H

#include "backend/desktop/ScreenArea.h"

#include <thread>

namespace mv {

// Moves the window the window library is about to create to where it should be, while the
// library is still creating it. SFML 2.5 places a new window at half the screen's width down
// from the top, below the bottom edge of any screen more than about twice as wide as the window
// is tall (3840 x 1080, say), and then waits until the window is partly visible: without a window
// manager to place it, it never is, and the start-up spins for ever. So, from another thread on
// a connection of its own, this moves each new top-level window of the expected size to the
// place the engine chose, as soon as the server says it exists; a window manager that places
// the window itself decides over this.
class NewWindowMover {
public:
    // `display` is used only by the mover until it is destroyed; `place` is where a window of
    // exactly its size goes.
    NewWindowMover(_XDisplay* display, ScreenArea place);
    // Stops watching; the connection is the caller's again.
    ~NewWindowMover();
    NewWindowMover(const NewWindowMover&) = delete;
    NewWindowMover& operator=(const NewWindowMover&) = delete;

private:
    void watch();

    _XDisplay* m_display;
    ScreenArea m_place;
    // Written to end the watch.
    int m_wake[2];
    std::thread m_thread;
};

} // namespace mv

#endif
