#ifndef MORVANE_BACKEND_BUTTONNUMBER_H
#define MORVANE_BACKEND_BUTTONNUMBER_H

#include <morvane/core/Mouse.h>

namespace mv {

// The button a device names by number in the order xterm's mouse reports and the browser's
// MouseEvent.button share: 0 left, 1 middle, 2 right. Any other number is a button the engine has
// no name for.
MouseButton buttonNumbered(int number);

} // namespace mv

#endif
