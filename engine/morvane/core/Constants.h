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

// The picture the display draws, in pixels and in cells, whatever shows it; here rather than with
// the display so that the back ends, which come before it, open to the same size.
constexpr int WINDOW_WIDTH_PIXELS = 1920;
constexpr int WINDOW_HEIGHT_PIXELS = 1080;
constexpr int WINDOW_COLUMNS = 160;
constexpr int WINDOW_ROWS = 48;

constexpr int OBJECT_CAPACITY = 2000;
constexpr int FRAME_PERIOD_MS = 33;
constexpr int DEFAULT_LAYER = 2;
constexpr int FIRST_LAYER = 1;
constexpr int LAST_LAYER = 4;

} // namespace mv

#endif
