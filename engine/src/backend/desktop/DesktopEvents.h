#ifndef MORVANE_BACKEND_DESKTOP_DESKTOPEVENTS_H
#define MORVANE_BACKEND_DESKTOP_DESKTOPEVENTS_H

#include "backend/InputEvent.h"

namespace sf {
class Event;
}

namespace mv {

// A window event in the engine's terms, as the open desktop window would give it to polling
// (or an unscaled window's, when none is open); a resize refits the open window's picture.
// False for events the engine has no use for.
bool translateDesktopEvent(const sf::Event& event, InputEvent& input);

} // namespace mv

#endif
