#ifndef MORVANE_INPUT_INPUTDELIVERY_H
#define MORVANE_INPUT_INPUTDELIVERY_H

#include "backend/InputEvent.h"

namespace mv {

// Handles one back-end event as pollInput handles each it takes: how tests hand the input path
// the events a device would give, without a device.
void deliverInputEvent(const InputEvent& event);

} // namespace mv

#endif
