#ifndef MORVANE_BACKEND_DESKTOP_WINDOWEVENTS_H
#define MORVANE_BACKEND_DESKTOP_WINDOWEVENTS_H

#include "backend/InputEvent.h"
#include "backend/desktop/Letterbox.h"
#include "backend/desktop/WindowEvent.h"

namespace mv {

// The window event as the engine's, pointer positions mapped through the letterbox into screen
// cells of the given size; false for events the engine has no use for.
bool translateWindowEvent(const sfml::WindowEvent& event, const Letterbox& letterbox, float cellWidth,
                          float cellHeight, InputEvent& input);

} // namespace mv

#endif
