/*
 * Adds nothing to Event but its type, OUT_EVENT_TYPE.
 */
#include <morvane/world/EventOut.h>

#include <morvane/core/Constants.h>

namespace mv {

EventOut::EventOut() : Event(&OUT_EVENT_TYPE) {}
EventOut::~EventOut() = default;

} // namespace mv
