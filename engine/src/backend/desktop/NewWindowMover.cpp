/*
 * Watches the X root window from a thread of its own and moves new top-level windows of the
 * expected size to their place. The constructor subscribes to creations and then starts the watch,
 * which sleeps in poll on both the connection and a pipe. The destructor writes a byte to that
 * pipe, joins the thread, and then uses the connection itself.
 */
#include "backend/desktop/NewWindowMover.h"

#include <X11/Xlib.h>

#include <poll.h>
#include <unistd.h>

namespace mv {

NewWindowMover::NewWindowMover(_XDisplay* display, ScreenArea place)
    : m_display(display), m_place(place), m_wake{-1, -1}, m_thread() {
    if (!m_display || pipe(m_wake) != 0)
        return;
    // Heard before the library creates anything, so that no creation is missed.
    XSelectInput(m_display, DefaultRootWindow(m_display), SubstructureNotifyMask);
    XSync(m_display, False);
    m_thread = std::thread(&NewWindowMover::watch, this);
}

NewWindowMover::~NewWindowMover() {
    if (m_thread.joinable()) {
        const char stop = 0;
        if (write(m_wake[1], &stop, 1) != 1) {
            // A pipe with room for a byte does not refuse it; the watch then ends at the next event.
        }
        m_thread.join();
    }
    if (m_wake[0] >= 0) {
        XSelectInput(m_display, DefaultRootWindow(m_display), NoEventMask);
        // True discards whatever is still queued, so the caller gets the connection back without
        // leftover creation events.
        XSync(m_display, True);
        close(m_wake[0]);
        close(m_wake[1]);
    }
}

void NewWindowMover::watch() {
    const Window root = DefaultRootWindow(m_display);
    pollfd waits[2] = {{ConnectionNumber(m_display), POLLIN, 0}, {m_wake[0], POLLIN, 0}};
    for (;;) {
        // Drained before sleeping: Xlib may already have read events into its own queue, and poll
        // on the socket would not report those.
        while (XPending(m_display) > 0) {
            XEvent event;
            XNextEvent(m_display, &event);
            const XCreateWindowEvent& created = event.xcreatewindow;
            if (event.type != CreateNotify || created.parent != root || created.override_redirect ||
                created.width != m_place.width || created.height != m_place.height)
                continue;
            if (created.x != m_place.left || created.y != m_place.top) {
                XMoveWindow(m_display, created.window, m_place.left, m_place.top);
                XFlush(m_display);
            }
        }
        if (poll(waits, 2, -1) < 0)
            continue;
        if (waits[1].revents != 0 || (waits[0].revents & (POLLERR | POLLHUP)))
            return;
    }
}

} // namespace mv
