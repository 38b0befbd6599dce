#ifndef MORVANE_CONSTANTS_H
#define MORVANE_CONSTANTS_H

#include <string>

namespace mv {

// Event type strings: handlers recognise an event by exact equality with one of these.
const std::string UNDEFINED_EVENT_TYPE = "UNDEFINED";
const std::string STEP_EVENT_TYPE = "STEP_EVENT";
const std::string KEYBOARD_EVENT_TYPE = "mv::keyboard";
const std::string MOUSE_EVENT_TYPE = "mv::mouse";
const std::string COLLISION_EVENT_TYPE = "mv::collision";
const std::string OUT_EVENT_TYPE = "mv::out";
const std::string VIEW_EVENT_TYPE = "mv::view";

// Files and names, relative to the working directory.
const std::string LOG_FILE = "morvane.log";
const std::string WINDOW_TITLE = "Morvane";
const std::string FONT_FILE = "mv-font.ttf";

constexpr int OBJECT_CAPACITY = 2000;
constexpr int FRAME_PERIOD_MS = 33;
constexpr int DEFAULT_LAYER = 2;
constexpr int FIRST_LAYER = 1;
constexpr int LAST_LAYER = 4;

} // namespace mv

#endif
