#include "backend/desktop/NewWindowMover.h"

namespace mv {

// Windows creates a window where the window library asks: nothing needs moving.
NewWindowMover::NewWindowMover(_XDisplay* display, ScreenArea place)
    : m_display(display), m_place(place), m_wake{-1, -1}, m_thread() {}

NewWindowMover::~NewWindowMover() = default;

void NewWindowMover::watch() {}

} // namespace mv
