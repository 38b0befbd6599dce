#ifndef MORVANE_CONSTANTS_H
#define MORVANE_CONSTANTS_H

// The type strings are std::string constants, so the header brings <string>: a game compares
// event->getType() with them having included nothing else.
#include <string>

namespace mv {

// Event type strings: handlers recognise an event by exact equality with one of these.
extern const std::string UNDEFINED_EVENT_TYPE;
extern const std::string STEP_EVENT_TYPE;
extern const std::string KEYBOARD_EVENT_TYPE;
extern const std::string MOUSE_EVENT_TYPE;
extern const std::string COLLISION_EVENT_TYPE;
extern const std::string OUT_EVENT_TYPE;
extern const std::string VIEW_EVENT_TYPE;

// Files and names, relative to the working directory.
extern const std::string LOG_FILE;
extern const std::string WINDOW_TITLE;
extern const std::string FONT_FILE;

constexpr int OBJECT_CAPACITY = 2000;
constexpr int FRAME_PERIOD_MS = 33;
constexpr int DEFAULT_LAYER = 2;
constexpr int FIRST_LAYER = 1;
constexpr int LAST_LAYER = 4;

} // namespace mv

#endif
