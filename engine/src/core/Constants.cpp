/*
 * Defines the strings the engine shares: event type names and default names. They are built during
 * static initialisation, so another file's static initialisers must not count on them.
 */
#include <morvane/core/Constants.h>

#include <string>

namespace mv {

const std::string UNDEFINED_EVENT_TYPE = "UNDEFINED";
const std::string STEP_EVENT_TYPE = "STEP_EVENT";
const std::string KEYBOARD_EVENT_TYPE = "mv::keyboard";
const std::string MOUSE_EVENT_TYPE = "mv::mouse";
const std::string COLLISION_EVENT_TYPE = "mv::collision";
const std::string OUT_EVENT_TYPE = "mv::out";
const std::string VIEW_EVENT_TYPE = "mv::view";

const std::string LOG_FILE = "morvane.log";
const std::string WINDOW_TITLE = "Morvane";
const std::string FONT_FILE = "mv-font.ttf";

} // namespace mv
